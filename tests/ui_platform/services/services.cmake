list(APPEND sources
  services/GtkServicesTest.cpp
)
