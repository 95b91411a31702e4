list(APPEND sources
  AutoConnectTest.cpp
  MidiAppTest.cpp
  ProgressTest.cpp
)
