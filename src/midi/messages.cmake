list(APPEND sources
  Iter.cpp
  MidiMessage.cpp
  MidiParam.cpp
  Sysex.cpp
)
