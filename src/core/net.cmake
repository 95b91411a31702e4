list(APPEND sources
  FileDownloader.cpp
  Geometry.cpp
  HttpRequest.cpp
  MailAccount.cpp
  MailMessage.cpp
  Smtp.cpp
  Svg.cpp
)
