list(APPEND sources
  input/InputState.cpp
  input/WaitCursor.cpp
)
