# The KV sound panels built from their definitions on the fake platform, beside the parse alone
# in the same run; it needs the controls' test rig, so it is built only with the tests.
if(TARGET kv_testsupport_controls)
  kv_add_bench(bench_panels SOURCES BenchPanels.cpp BenchPanelDefinition.cpp
    DEPS kv::panels kv_testsupport_controls)
  target_compile_definitions(bench_panels PRIVATE
    KV_RESOURCE_SOURCES="${PROJECT_SOURCE_DIR}/resources")
endif()
