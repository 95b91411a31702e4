/*
 * Serves canned HTTP answers over loopback sockets, and offers ports that refuse or ignore
 * connections. One thread accepts, and each connection gets a thread that reads the request head,
 * records it, looks up the answer by path, sends it and closes. Routes, requests and the two flags
 * are shared under one mutex. A single condition variable reports both new requests and the
 * release of held answers, which is why its notifications wake all waiters.
 */
#include "LoopbackHttpServer.h"
#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

using kvtest::BindLoopback;
using kvtest::SendAll;

// Reads until the blank line that ends the head. If the peer closes or an error occurs first,
// whatever has arrived is returned, possibly an empty string.
std::string ReadRequestHead(int fd) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        head.append(buf, size_t(n));
    }
    return head;
}

// Takes the text between the first two spaces: "GET /a HTTP/1.1" has them at 3 and 6, which gives
// "/a". Without a second space the rest of the text is taken, and without any space the path is
// empty.
std::string PathOf(const std::string& head) {
    const size_t start = head.find(' ');
    if (start == std::string::npos)
        return {};
    const size_t end = head.find(' ', start + 1);
    return head.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    std::tie(m_listen, m_port) = BindLoopback();
    if (listen(m_listen, 16) != 0)
        throw std::runtime_error("listen");
    // Started last, when the socket is listening and the port is known. Clients may connect as
    // soon as the constructor returns, since the kernel queues them until the thread accepts.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(m_mutex);
        // Set before the listening socket is shut down, so that the acceptor finds the flag when
        // accept returns.
        m_stopping = true;
    }
    // Wakes the threads holding back a response; without this the joins below would wait for them
    // forever.
    m_changed.notify_all();
    ::shutdown(m_listen, SHUT_RDWR);
    // The acceptor is the one thread that adds to m_connections, so it must have ended before that
    // vector is walked without the lock.
    m_acceptor.join();
    for (std::thread& t : m_connections)
        t.join();
    ::close(m_listen);
}

void LoopbackHttpServer::route(const std::string& path, Response response) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(response);
}

std::string LoopbackHttpServer::host() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackHttpServer::release() {
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
}

bool LoopbackHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        // Taken only after accept has returned, as holding it while blocked there would stall
        // every other method.
        std::lock_guard lock(m_mutex);
        // A failed accept ends the loop for good; a connection that slips in during the shutdown
        // is closed unanswered.
        if (fd < 0 || m_stopping) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

LoopbackHttpServer::Response LoopbackHttpServer::responseFor(const std::string& path) {
    std::unique_lock lock(m_mutex);
    const auto it = m_routes.find(path);
    // A copy, so a later route() for the same path cannot change an answer already chosen, even
    // while it is held.
    Response response = it != m_routes.end() ? it->second : Response{404, {}, "not found"};
    if (response.hold)
        m_changed.wait(lock, [&] { return m_released || m_stopping; });
    return response;
}

void LoopbackHttpServer::serve(int fd) {
    const std::string head = ReadRequestHead(fd);
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the answer is looked up, so waitForRequests can see a request whose
        // response is still held.
        m_requests.push_back(head);
    }
    m_changed.notify_all();
    const Response response = responseFor(PathOf(head));
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " Canned\r\n";
    for (const auto& [name, value] : response.headers)
        text += name + ": " + value + "\r\n";
    // Without the length, the closing of the connection is what tells the client where the body
    // ends.
    if (response.sendLength)
        text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n" + response.body;
    SendAll(fd, text);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

UnansweredPort::UnansweredPort() {
    std::tie(m_listen, m_port) = BindLoopback();
    if (listen(m_listen, 0) != 0)
        throw std::runtime_error("listen");
    // Fill the queue with connections that are never accepted; once it is full
    // the kernel drops further connection requests without an answer.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(m_port));
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect to the full queue would otherwise hang the constructor.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // The descriptors stay open until the destructor, to keep their places in the queue taken.
        m_fillers.push_back(fd);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
}

UnansweredPort::~UnansweredPort() {
    for (int fd : m_fillers)
        ::close(fd);
    ::close(m_listen);
}

std::string UnansweredPort::host() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

int ClosedLoopbackPort() {
    const auto [fd, port] = BindLoopback();
    ::close(fd); // bound but never listening: connections are refused
    return port;
}
