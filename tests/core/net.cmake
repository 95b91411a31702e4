list(APPEND sources
  FakeSmtpServer.cpp
  FileDownloaderTest.cpp
  GeometryTest.cpp
  HttpRequestTest.cpp
  LoopbackHttpServer.cpp
  LoopbackSocket.cpp
  NetTestApp.cpp
  SmtpTest.cpp
  SvgTest.cpp
  TlsTestServer.cpp
)
