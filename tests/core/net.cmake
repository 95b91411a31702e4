list(APPEND sources
  GeometryTest.cpp
  HttpRequestTest.cpp
  LoopbackHttpServer.cpp
  NetTestApp.cpp
  SvgTest.cpp
)
