list(APPEND sources
  KvSoundMap.cpp
)
