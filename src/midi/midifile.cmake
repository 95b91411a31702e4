list(APPEND sources
  MidiDevicePlaySink.cpp
  MidiDocument.cpp
  MidiEvent.cpp
  MidiPlayback.cpp
  MidiTimeText.cpp
  MidiTrack.cpp
)
