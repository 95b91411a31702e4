list(APPEND sources
  Geometry.cpp
  Svg.cpp
)
