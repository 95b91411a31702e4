list(APPEND sources
  VDebug.cpp
  CoreApp.cpp
  Timer.cpp
)
