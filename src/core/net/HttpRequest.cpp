#include "core/net/HttpRequest.h"

#include "core/app/CoreApp.h"
#include "core/net/CurlHandle.h"

#include <curl/curl.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

// Appends every piece of the body and accepts it all.
size_t write_data(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::optional<std::string> HttpGet(const std::string& host, const std::string& path,
                                   std::chrono::milliseconds connectTimeout) {
    // Plain HTTP only, whatever the host text holds, and no redirects.
    CurlEasy curl = OpenCurl("http://" + host + path, "http", connectTimeout);
    if (!curl)
        return std::nullopt;
    std::string body;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    return body;
}

} // namespace

void curlInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void curlShutdown() {
    if (HttpRequest::waitForWorkers(std::chrono::milliseconds(0)))
        curl_global_cleanup();
}

HttpRequest::HttpRequest(std::chrono::milliseconds connectTimeout)
    : m_connectTimeout(connectTimeout) {}

HttpRequest::~HttpRequest() = default;

std::optional<std::string> HttpRequest::syncRequest(const std::string& host,
                                                    const std::string& path) const {
    return HttpGet(host, path, m_connectTimeout);
}

void HttpRequest::asyncRequest(const std::string& host, const std::string& path) {
    // The delivery is guarded here, on the requester's thread: the worker only
    // fills the body and posts, and never touches the request itself.
    auto body = std::make_shared<std::string>();
    std::function<void()> deliver = m_alive.guard([this, body] { (*this)(*body); });
    Workers().add();
    std::thread([deliver = std::move(deliver), body, host, path, timeout = m_connectTimeout] {
        if (std::optional<std::string> got = HttpGet(host, path, timeout)) {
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
