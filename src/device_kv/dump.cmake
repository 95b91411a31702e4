list(APPEND sources
  SoundDump.cpp
  VorelDumps.cpp
)
