list(APPEND sources
  BankSet.cpp
  DeviceBank.cpp
  DeviceTable.cpp
  MidiDeviceBanks.cpp
  UserNamesFile.cpp
)
