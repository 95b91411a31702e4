list(APPEND sources
  Geometry.cpp
  HttpRequest.cpp
  Svg.cpp
)
