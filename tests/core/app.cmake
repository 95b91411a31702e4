list(APPEND sources
  VDebugTest.cpp
  CoreAppTest.cpp
  SignalTest.cpp
  TimerTest.cpp
)
