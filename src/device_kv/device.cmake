list(APPEND sources
  KvSoundMap.cpp
  Vorel.cpp
)
