list(APPEND sources
  ExportTestSupport.cpp
  InsFileTest.cpp
  PatchNameExportTest.cpp
)
set_source_files_properties(PatchNameExportTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "KV_EXPORTS_DATA=\"${CMAKE_CURRENT_SOURCE_DIR}/data/exports\"")

kv_add_fuzz(fuzz_ins_file SOURCES fuzz/FuzzInsFile.cpp DEPS kv::midi)
