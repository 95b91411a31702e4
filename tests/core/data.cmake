list(APPEND sources
  AtomicWriteTest.cpp
  BufferTest.cpp
  RegexTest.cpp
)
