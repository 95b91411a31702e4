list(APPEND sources
  Format.cpp
)
