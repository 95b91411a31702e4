list(APPEND sources
  piano/KvPianoSound.cpp
  piano/PianoOutput.cpp
  piano/SimulatedPiano.cpp
)
