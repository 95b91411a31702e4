#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// libcurl's process-wide set-up, once at program start before any other
// thread uses libcurl. A failure shows later as failing transfers.
void curlInit();
// libcurl's process-wide clean-up at program end. Skipped while asynchronous
// requests still run: a worker held by a silent server would otherwise use a
// torn-down library (the process is ending, so nothing is lost).
void curlShutdown();

// Plain HTTP GET of "http://<host><path>" (host may carry ":port", path starts
// with "/" and may carry a query) with libcurl's default headers. Redirects are
// not followed and the status code is not checked, so an error page's body is a
// result. Only the connection has a time-out; a server that accepts and then
// stays silent holds the caller for as long as the connection stays open. A
// body longer than the request's cap fails the request, whether the server
// announces its length or not.
// The request is itself the signal that carries the body of each successful
// asynchronous request; it is used and destroyed on the main thread. Its
// asynchronous transfers never outlive it: destroying it stops them and waits
// for their threads (libcurl notices the stop within about a second).
class HttpRequest : public qv::signal<std::string> {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{6000};
    // The update check's reply is a few bytes of XML.
    static constexpr size_t DefaultMaxBody = size_t(1) << 20;

    explicit HttpRequest(std::chrono::milliseconds connectTimeout = DefaultConnectTimeout,
                         size_t maxBody = DefaultMaxBody);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Blocks for one GET: the body, or nothing on any transfer failure.
    std::optional<std::string> syncRequest(const std::string& host, const std::string& path) const;

    // Returns at once; the GET runs on a thread of this request. On success the
    // body is emitted later on the main thread, unless this request has been
    // destroyed by then; on failure nothing is emitted. Several requests may run
    // at once.
    void asyncRequest(const std::string& host, const std::string& path);

    // Waits until no asynchronous request of any HttpRequest runs any more (each
    // has posted its result or given up); false when the time-out passes first.
    static bool waitForWorkers(std::chrono::milliseconds timeout);

private:
    struct Threads;

    std::chrono::milliseconds m_connectTimeout;
    size_t m_maxBody;
    // Keeps a result that arrives after this request has died from being delivered.
    qv::liveness m_alive;
    // The threads of the asynchronous requests, joined at the latest by the destructor.
    std::unique_ptr<Threads> m_threads;
};
