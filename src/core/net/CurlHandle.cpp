/*
 * Creates a libcurl easy handle and sets the options its callers share, before they add their own.
 */
#include "core/net/CurlHandle.h"

CurlEasy OpenCurl(const std::string& url, const char* protocols,
                  std::chrono::milliseconds connectTimeout) {
    CurlEasy curl(curl_easy_init());
    if (!curl)
        return curl;
    CURL* c = curl.get();
    // libcurl copies the string, so url need not outlive this call.
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout.count()));
    return curl;
}
