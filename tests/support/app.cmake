list(APPEND sources
  QueuePump.cpp
  TestApp.cpp
)
