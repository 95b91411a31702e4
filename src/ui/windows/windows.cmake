list(APPEND sources
  windows/Window.cpp
  windows/CurrentWindow.cpp
)
