list(APPEND sources
  GeometryTest.cpp
  SvgTest.cpp
)
