list(APPEND sources
  support/GtkTestApp.cpp
  support/GtkWindows.cpp
  support/SanitizerSuppressions.cpp
)
