list(APPEND sources
  windows/GtkWindowBackend.cpp
)
