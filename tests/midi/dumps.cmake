list(APPEND sources
  BulkDumpTest.cpp
)
