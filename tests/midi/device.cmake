list(APPEND sources
  MidiDeviceTest.cpp
)
