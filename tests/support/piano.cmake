list(APPEND sources
  piano/KvPianoSound.cpp
  piano/PianoInput.cpp
  piano/PianoOutput.cpp
  piano/SimulatedPiano.cpp
)
