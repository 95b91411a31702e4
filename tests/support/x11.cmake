list(APPEND sources
  x11/XWindows.cpp
)
