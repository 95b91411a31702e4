list(APPEND sources
  SimulatedPianoTest.cpp
)
