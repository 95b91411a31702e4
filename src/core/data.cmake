# Byte buffer, whole-file writes, files and folders, regular expressions, compressed resource
# text, INI files.
list(APPEND sources
  AtomicWrite.cpp
  Buffer.cpp
  BufferFile.cpp
  QvFile.cpp
  Regex.cpp
)
