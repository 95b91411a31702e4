list(APPEND sources
  XmlElementTest.cpp
)
kv_add_fuzz(fuzz_xml SOURCES fuzz/FuzzXml.cpp DEPS kv::core)
