list(APPEND sources
  QueuePump.cpp
)
