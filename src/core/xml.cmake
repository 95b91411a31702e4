list(APPEND sources
  Animation.cpp
  Easing.cpp
  EntryParser.cpp
  NoteNames.cpp
  RandomMT.cpp
  TempoChrono.cpp
  ValueCurves.cpp
  VarPointer.cpp
  XmlDocument.cpp
  XmlElement.cpp
  XmlParse.cpp
  XmlPrint.cpp
)
