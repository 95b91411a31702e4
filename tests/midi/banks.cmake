list(APPEND sources
  DeviceBankTest.cpp
  DeviceTableTest.cpp
  DeviceUserFilesTest.cpp
  PatchTextTest.cpp
)
