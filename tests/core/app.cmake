list(APPEND sources
  VDebugTest.cpp
)
