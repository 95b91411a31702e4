list(APPEND sources
  ArchiveTest.cpp
  ColorTest.cpp
  DateTimeTest.cpp
  DocumentTest.cpp
  VariantTest.cpp
)
kv_add_fuzz(fuzz_archive SOURCES fuzz/FuzzArchive.cpp DEPS kv::core)
