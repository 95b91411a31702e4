list(APPEND sources
  FileDownloader.cpp
  Geometry.cpp
  HttpRequest.cpp
  Svg.cpp
)
