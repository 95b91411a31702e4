list(APPEND sources
  SimulatedPianoTest.cpp
  VorelPianoTest.cpp
  VorelTest.cpp
)
