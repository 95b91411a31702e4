list(APPEND sources
  ResourcesTest.cpp
)

set_source_files_properties(ResourcesTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "KV_RESOURCE_SOURCE=\"${PROJECT_SOURCE_DIR}/resources\"")
