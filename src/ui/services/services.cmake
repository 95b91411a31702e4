list(APPEND sources
  services/CurrentServices.cpp
  services/Processes.cpp
  services/Pointer.cpp
  services/Screens.cpp
  services/SystemServices.cpp
)
