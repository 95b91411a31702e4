list(APPEND sources
  ui/FakePlatform.cpp
  ui/UiTestApp.cpp
)
