# Receive All from the simulated piano against the floor of its own pauses; it needs the
# test-only piano, so it is built only with the tests.
if(TARGET kv_testsupport)
  kv_add_bench(bench_transfers SOURCES BenchTransfers.cpp
    DEPS kv::library_views kv::library_kv kv_testsupport)
  # The piano's banks come from the device's definitions in the built resources.
  add_dependencies(bench_transfers kv_resources)
endif()
