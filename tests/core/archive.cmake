list(APPEND sources
  ColorTest.cpp
)
