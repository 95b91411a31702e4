list(APPEND sources
  FormatTest.cpp
  StringUtilsTest.cpp
  NaturalSorterTest.cpp
  TextConvTest.cpp
)
kv_add_fuzz(fuzz_text SOURCES fuzz/FuzzText.cpp DEPS kv::core)
