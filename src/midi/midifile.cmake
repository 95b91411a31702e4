list(APPEND sources
  MidiDocument.cpp
  MidiEvent.cpp
  MidiPlayback.cpp
  MidiTimeText.cpp
  MidiTrack.cpp
)
