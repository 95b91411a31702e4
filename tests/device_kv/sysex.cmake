list(APPEND sources
  VorelSysexTest.cpp
)
kv_add_fuzz(fuzz_sysex SOURCES fuzz/FuzzSysex.cpp DEPS kv::device_kv)
