list(APPEND sources
  XmlDocument.cpp
  XmlElement.cpp
  XmlParse.cpp
  XmlPrint.cpp
)
