list(APPEND sources
  Color.cpp
  DateTime.cpp
)
