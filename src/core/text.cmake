list(APPEND sources
  Format.cpp
  StringUtils.cpp
  NaturalSorter.cpp
  TextConv.cpp
  Base64.cpp
)
