list(APPEND sources
  FormatTest.cpp
  StringUtilsTest.cpp
  NaturalSorterTest.cpp
)
