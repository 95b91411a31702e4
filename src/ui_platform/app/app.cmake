list(APPEND sources
  app/GtkApplication.cpp
  app/GtkLaunch.cpp
)
