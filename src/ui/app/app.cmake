list(APPEND sources
  app/Application.cpp
  app/ApplicationPrivate.cpp
  app/AppOperations.cpp
)
