list(APPEND sources
  Archive.cpp
  ArchiveTemp.cpp
  ArchiveValues.cpp
  Color.cpp
  Currency.cpp
  DateTime.cpp
  Document.cpp
  Variant.cpp
)
