list(APPEND sources
  VDebug.cpp
)
