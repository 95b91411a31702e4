/*
 * Runs the openssl command as a small HTTPS server on the loopback address. The constructor makes
 * a temporary folder, has openssl write a key and a certificate into it, starts the server as a
 * child process and waits for its port to accept connections. If the folder or the certificate
 * cannot be made, it returns early with m_pid still -1, which is what available() tests. The
 * destructor undoes this in reverse order.
 */
#include "TlsTestServer.h"

#include "support/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The strings are taken by value because argv points into them and needs writable text; the null
// entry ends the list. A failed start gives -1.
pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool RunToSuccess(std::vector<std::string> args) {
    const pid_t pid = Spawn(std::move(args));
    int status = 0;
    // The pid is tested first, because waitpid with -1 would wait for any child.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

TlsTestServer::TlsTestServer() {
    // mkdtemp overwrites the six X in place, so it needs a string of its own to change.
    std::string pattern = (std::filesystem::temp_directory_path() / "kv_tls_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    m_folder = pattern;
    m_cert = m_folder + "/cert.pem";
    const std::string key = m_folder + "/key.pem";
    if (!RunToSuccess({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                       "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", key, "-out", m_cert}))
        return;
    m_port = ClosedLoopbackPort();
    m_pid = Spawn({"openssl", "s_server", "-quiet", "-www", "-accept",
                   "127.0.0.1:" + std::to_string(m_port), "-cert", m_cert, "-key", key});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The child needs a moment to open its port, so this tries every 10 milliseconds for up to 10
    // seconds.
    while (m_pid > 0 && !Accepts(m_port) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TlsTestServer::~TlsTestServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Collects the ended child so that no zombie stays behind, and keeps the folder in place
        // until the server has stopped using it.
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder);
}

std::string TlsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}
