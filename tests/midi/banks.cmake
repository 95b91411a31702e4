list(APPEND sources
  DeviceBankTest.cpp
  DeviceTableTest.cpp
  DeviceUserFilesTest.cpp
  PatchTextTest.cpp
)

kv_add_fuzz(fuzz_bank_definitions SOURCES fuzz/FuzzBankDefinitions.cpp DEPS kv::midi)
