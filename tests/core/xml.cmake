list(APPEND sources
  EntryParserTest.cpp
  NoteNamesTest.cpp
  TempoChronoTest.cpp
  ValueCurvesTest.cpp
  VarPointerTest.cpp
  XmlDocumentTest.cpp
  XmlElementTest.cpp
)
kv_add_fuzz(fuzz_xml SOURCES fuzz/FuzzXml.cpp DEPS kv::core)
