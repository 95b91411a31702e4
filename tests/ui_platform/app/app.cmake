list(APPEND sources
  app/RunLoopTest.cpp
)
