list(APPEND sources
  midi/MidiPacketRecorder.cpp
)
