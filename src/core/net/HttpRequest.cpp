#include "core/net/HttpRequest.h"

#include "core/app/CoreApp.h"
#include "core/net/CurlHandle.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

// Ends the transfer once the stop flag is set; libcurl asks at least about once a second, also
// while it waits for a silent server.
int StopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

std::optional<std::string> HttpGet(const std::string& host, const std::string& path,
                                   std::chrono::milliseconds connectTimeout, size_t maxBody,
                                   const std::atomic<bool>* stop = nullptr) {
    // Plain HTTP only, whatever the host text holds, and no redirects.
    CurlEasy curl = OpenCurl("http://" + host + path, "http", connectTimeout);
    if (!curl)
        return std::nullopt;
    Body body{{}, maxBody};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, stop != nullptr ? 0L : 1L);
    if (stop != nullptr) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, stop);
    }
    // A server that announces a longer body is refused before it sends any.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    return std::move(body.text);
}

} // namespace

// The threads of one request's asynchronous transfers and the flag that stops them. A thread
// marks itself finished as its last step, so a later request can join it without waiting.
struct HttpRequest::Threads {
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    ~Threads() {
        stop = true;
        for (Entry& entry : running)
            entry.thread.join();
    }
    // Joins the threads that have finished.
    void reap() {
        std::erase_if(running, [](Entry& entry) {
            if (!entry.finished->load())
                return false;
            entry.thread.join();
            return true;
        });
    }

    std::atomic<bool> stop{false};
    std::vector<Entry> running;
};

void curlInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void curlShutdown() {
    if (HttpRequest::waitForWorkers(std::chrono::milliseconds(0)))
        curl_global_cleanup();
}

HttpRequest::HttpRequest(std::chrono::milliseconds connectTimeout, size_t maxBody)
    : m_connectTimeout(connectTimeout), m_maxBody(maxBody), m_threads(std::make_unique<Threads>()) {
}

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
    m_threads->reap();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    const std::atomic<bool>* stop = &m_threads->stop;
    Workers().add();
    std::thread worker([deliver = std::move(deliver), body, host, path, finished, stop,
                        timeout = m_connectTimeout, maxBody = m_maxBody] {
        if (std::optional<std::string> got = HttpGet(host, path, timeout, maxBody, stop)) {
            *body = std::move(*got);
            if (CoreApp* app = CoreApp::instance())
                app->post(deliver);
        }
        Workers().remove();
        *finished = true;
    });
    m_threads->running.push_back({std::move(worker), std::move(finished)});
}

bool HttpRequest::waitForWorkers(std::chrono::milliseconds timeout) {
    return Workers().waitIdle(timeout);
}
