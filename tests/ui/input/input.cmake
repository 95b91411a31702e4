list(APPEND sources
  input/InputStateTest.cpp
)
