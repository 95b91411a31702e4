list(APPEND sources
  piano/KvPianoSound.cpp
  piano/SimulatedPiano.cpp
)
