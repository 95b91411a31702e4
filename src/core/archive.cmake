list(APPEND sources
  Color.cpp
)
