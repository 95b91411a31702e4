#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests. Each connection gets the canned
// response registered for the request's path (404 for others) and is closed.
// A held response waits until release() or the server's end.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool sendLength = true;
        bool hold = false;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void route(const std::string& path, Response response);
    // "127.0.0.1:<port>"
    std::string host() const;
    // Lets every held response (waiting or to come) go out.
    void release();
    // Waits until this many requests have arrived; false at the time-out.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout);
    std::vector<std::string> requests() const;

private:
    void acceptLoop();
    void serve(int fd);
    Response responseFor(const std::string& path);

    int m_listen = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Response> m_routes;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_connections;
    bool m_released = false;
    bool m_stopping = false;
    std::thread m_acceptor;
};

// A port on 127.0.0.1 that takes no more connections: its listen queue is full
// and nobody accepts, so a connection attempt waits for its time-out.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    std::string host() const;

private:
    int m_listen = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedLoopbackPort();
