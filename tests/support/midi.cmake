list(APPEND sources
  midi/FakePortDevice.cpp
  midi/MidiPacketRecorder.cpp
  midi/TestSysexFormat.cpp
)
