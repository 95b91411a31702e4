list(APPEND sources
  ColorTest.cpp
  DateTimeTest.cpp
)
