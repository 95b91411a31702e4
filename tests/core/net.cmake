list(APPEND sources
  FakeSmtpServer.cpp
  FileDownloaderTest.cpp
  GeometryTest.cpp
  HttpRequestTest.cpp
  LoopbackHttpServer.cpp
  NetTestApp.cpp
  SmtpTest.cpp
  SvgTest.cpp
  TlsTestServer.cpp
)
