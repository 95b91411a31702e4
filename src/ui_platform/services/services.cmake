list(APPEND sources
  services/GtkServices.cpp
  services/GtkScreens.cpp
)
