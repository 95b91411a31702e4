list(APPEND sources
  services/ScreensTest.cpp
  services/ServicesTest.cpp
)
