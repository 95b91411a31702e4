# Byte buffer, whole-file writes, files and folders, regular expressions, compressed resource
# text, INI files.
list(APPEND sources
  AtomicWrite.cpp
  Buffer.cpp
  BufferFile.cpp
  Compress.cpp
  FileFilter.cpp
  FileOps.cpp
  FileProbes.cpp
  Files.cpp
  IniFile.cpp
  IniSection.cpp
  QvFile.cpp
  Regex.cpp
  TempFolder.cpp
)
