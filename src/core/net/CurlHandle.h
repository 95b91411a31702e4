#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

// Owners of libcurl handles: each releases its handle when it ends (a null handle is fine).
struct CurlEasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A new easy handle for one transfer to url, limited to the listed protocols (libcurl's
// comma-separated names, such as "http" or "smtp,smtps") whatever the URL text holds. It never
// raises libcurl's time-out signals, since transfers run on worker threads, and gives up a
// connection that is not made within connectTimeout (0: libcurl's default). Null when libcurl
// cannot make a handle.
CurlEasy OpenCurl(const std::string& url, const char* protocols,
                  std::chrono::milliseconds connectTimeout);
