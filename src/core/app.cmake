list(APPEND sources
  VDebug.cpp
  CoreApp.cpp
  Timer.cpp
  Json.cpp
  Settings.cpp
  Startup.cpp
)
