list(APPEND sources
  SoundDumpTest.cpp
)
kv_add_fuzz(fuzz_dump SOURCES fuzz/FuzzDump.cpp DEPS kv::device_kv)
