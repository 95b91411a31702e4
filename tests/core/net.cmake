list(APPEND sources
  FileDownloaderTest.cpp
  GeometryTest.cpp
  HttpRequestTest.cpp
  LoopbackHttpServer.cpp
  NetTestApp.cpp
  SvgTest.cpp
  TlsTestServer.cpp
)
