list(APPEND sources
  IterTest.cpp
  MidiClientTest.cpp
  MidiMessageTest.cpp
  SysexTest.cpp
)
