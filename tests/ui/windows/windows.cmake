list(APPEND sources
  windows/WindowTest.cpp
)
