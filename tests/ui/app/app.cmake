list(APPEND sources
  app/ApplicationTest.cpp
  app/LaunchTest.cpp
  app/RepeatProcessEventsTest.cpp
)
