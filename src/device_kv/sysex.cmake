list(APPEND sources
  VorelSysex.cpp
)
