list(APPEND sources
  FormatTest.cpp
)
