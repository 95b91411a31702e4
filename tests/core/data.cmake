list(APPEND sources
  AtomicWriteTest.cpp
  BufferTest.cpp
  CompressTest.cpp
  FilesTest.cpp
  IniFileTest.cpp
  PackedResourceTest.cpp
  RegexTest.cpp
)

# A resource text packed by the build tool, read back by PackedResourceTest.cpp.
kv_pack_resources(core_tests OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/packed data/resource_sample.ini)
set_source_files_properties(PackedResourceTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "KV_PLAIN_SAMPLE=\"${CMAKE_CURRENT_SOURCE_DIR}/data/resource_sample.ini\";KV_PACKED_SAMPLE=\"${CMAKE_CURRENT_BINARY_DIR}/packed/resource_sample.ini\"")

kv_add_fuzz(fuzz_ini_file SOURCES fuzz/FuzzIniFile.cpp DEPS kv::core)
kv_add_fuzz(fuzz_resource_text SOURCES fuzz/FuzzResourceText.cpp DEPS kv::core)
