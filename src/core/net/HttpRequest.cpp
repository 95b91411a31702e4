#include "core/net/HttpRequest.h"

#include "core/app/CoreApp.h"
#include "core/net/CurlHandle.h"

#include <curl/curl.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Counts the asynchronous requests still running, process-wide.
class WorkerCount {
public:
    void add() {
        std::lock_guard lock(m_mutex);
        ++m_running;
    }
    void remove() {
        std::lock_guard lock(m_mutex);
        --m_running;
        m_idle.notify_all();
    }
    bool waitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, timeout, [this] { return m_running == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_running = 0;
};

// Never destroyed: detached workers may still use it while the process exits.
WorkerCount& Workers() {
    static WorkerCount* const workers = new WorkerCount;
    return *workers;
}

// The body received so far and the most it may hold.
struct Body {
    std::string text;
    size_t max;
};

// Appends every piece of the body. A piece that would take it past its cap is refused, which
// ends the transfer with an error: this holds a server that announces no length to the cap.
size_t write_data(char* data, size_t size, size_t count, void* sink) {
    auto& body = *static_cast<Body*>(sink);
    const size_t n = size * count;
    if (n > body.max - body.text.size())
        return 0;
    body.text.append(data, n);
    return n;
}

std::optional<std::string> HttpGet(const std::string& host, const std::string& path,
                                   std::chrono::milliseconds connectTimeout, size_t maxBody) {
    // Plain HTTP only, whatever the host text holds, and no redirects.
    CurlEasy curl = OpenCurl("http://" + host + path, "http", connectTimeout);
    if (!curl)
        return std::nullopt;
    Body body{{}, maxBody};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    // A server that announces a longer body is refused before it sends any.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    return std::move(body.text);
}

} // namespace

void curlInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void curlShutdown() {
    if (HttpRequest::waitForWorkers(std::chrono::milliseconds(0)))
        curl_global_cleanup();
}

HttpRequest::HttpRequest(std::chrono::milliseconds connectTimeout, size_t maxBody)
    : m_connectTimeout(connectTimeout), m_maxBody(maxBody) {}

HttpRequest::~HttpRequest() = default;

std::optional<std::string> HttpRequest::syncRequest(const std::string& host,
                                                    const std::string& path) const {
    return HttpGet(host, path, m_connectTimeout, m_maxBody);
}

void HttpRequest::asyncRequest(const std::string& host, const std::string& path) {
    // The delivery is guarded here, on the requester's thread: the worker only
    // fills the body and posts, and never touches the request itself.
    auto body = std::make_shared<std::string>();
    std::function<void()> deliver = m_alive.guard([this, body] { (*this)(*body); });
    Workers().add();
    std::thread([deliver = std::move(deliver), body, host, path, timeout = m_connectTimeout,
                 maxBody = m_maxBody] {
        if (std::optional<std::string> got = HttpGet(host, path, timeout, maxBody)) {
            *body = std::move(*got);
            if (CoreApp* app = CoreApp::instance())
                app->post(deliver);
        }
        Workers().remove();
    }).detach();
}

bool HttpRequest::waitForWorkers(std::chrono::milliseconds timeout) {
    return Workers().waitIdle(timeout);
}
