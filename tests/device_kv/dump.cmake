list(APPEND sources
  SoundDumpTest.cpp
)
