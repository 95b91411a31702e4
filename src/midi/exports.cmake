list(APPEND sources
  InsFile.cpp
  PatchNameExport.cpp
  PatchNames.cpp
)
