list(APPEND sources
  BulkDump.cpp
  MidiDeviceDumps.cpp
  PatchDump.cpp
  PatchDumpCategory.cpp
)
