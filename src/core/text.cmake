list(APPEND sources
  Format.cpp
  StringUtils.cpp
  NaturalSorter.cpp
)
