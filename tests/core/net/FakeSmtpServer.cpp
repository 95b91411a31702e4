/*
 * Serves mail sessions on a background thread, one connection to its end before the next is
 * accepted. The constructor listens before it starts the thread, so a client can connect as soon
 * as the object exists. The thread adds commands, mails and the session count under the mutex, and
 * the accessors take the same mutex and return copies.
 */
#include "FakeSmtpServer.h"
#include "support/net/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <tuple>

namespace {

using kvtest::SendAll;

// Ignores the case of the line; the command itself must be given in capitals, since it is compared
// as it stands.
bool StartsWith(const std::string& line, const char* command) {
    const std::string c(command);
    if (line.size() < c.size())
        return false;
    for (size_t i = 0; i < c.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != c[i])
            return false;
    return true;
}

} // namespace

FakeSmtpServer::FakeSmtpServer(bool rejectRecipients) : m_rejectRecipients(rejectRecipients) {
    std::tie(m_listen, m_port) = kvtest::BindLoopback();
    if (listen(m_listen, 4) != 0)
        throw std::runtime_error("fake mail server cannot listen");
    m_acceptor = std::thread([this] { acceptLoop(); });
}

FakeSmtpServer::~FakeSmtpServer() {
    ::shutdown(m_listen, SHUT_RDWR);
    // The shutdown wakes the blocked accept4, which fails and ends the loop. The join also waits
    // for a session in progress, so clients must have quit or disconnected. Closing comes last, so
    // the thread cannot use a descriptor number that was given away again.
    m_acceptor.join();
    ::close(m_listen);
}

std::vector<FakeSmtpServer::Mail> FakeSmtpServer::mails() const {
    std::lock_guard lock(m_mutex);
    return m_mails;
}

std::vector<std::string> FakeSmtpServer::commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int FakeSmtpServer::sessions() const {
    std::lock_guard lock(m_mutex);
    return m_sessions;
}

void FakeSmtpServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        {
            std::lock_guard lock(m_mutex);
            ++m_sessions;
        }
        session(fd);
        ::close(fd);
    }
}

// One line without its CR LF; false when the peer has gone.
bool FakeSmtpServer::readLine(int fd, std::string& line) {
    for (;;) {
        const size_t end = m_pending.find("\r\n");
        if (end != std::string::npos) {
            // One recv may bring several lines or part of one, so whatever follows this line stays
            // in m_pending for the next call.
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 2);
            return true;
        }
        char buf[1024];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        m_pending.append(buf, size_t(n));
    }
}

void FakeSmtpServer::session(int fd) {
    // Bytes left from the previous client must not be read as this one's first command.
    m_pending.clear();
    Mail mail;
    SendAll(fd, "220 fake.test ESMTP\r\n");
    std::string line;
    while (readLine(fd, line)) {
        {
            std::lock_guard lock(m_mutex);
            m_commands.push_back(line);
        }
        if (StartsWith(line, "EHLO")) {
            // A dash after the code announces another line; a space marks the last one.
            SendAll(fd, "250-fake.test\r\n250 8BITMIME\r\n");
        } else if (StartsWith(line, "HELO")) {
            SendAll(fd, "250 fake.test\r\n");
        } else if (StartsWith(line, "MAIL FROM:")) {
            // A new sender also drops the recipients and data of the mail before it.
            mail = {line.substr(10), {}, {}};
            SendAll(fd, "250 OK\r\n");
        } else if (StartsWith(line, "RCPT TO:")) {
            mail.recipients.push_back(line.substr(8));
            SendAll(fd, m_rejectRecipients ? "550 No such user\r\n" : "250 OK\r\n");
        } else if (StartsWith(line, "DATA")) {
            SendAll(fd, "354 Go ahead\r\n");
            std::string dataLine;
            // Read here and not by the outer loop, so message lines do not show up in commands().
            while (readLine(fd, dataLine) && dataLine != ".")
                mail.data +=
                    (dataLine.rfind("..", 0) == 0 ? dataLine.substr(1) : dataLine) + "\r\n";
            {
                // Stored before the reply, so a client that has seen "Queued" finds its mail in
                // mails().
                std::lock_guard lock(m_mutex);
                m_mails.push_back(mail);
            }
            SendAll(fd, "250 Queued\r\n");
        } else if (StartsWith(line, "QUIT")) {
            SendAll(fd, "221 Bye\r\n");
            return;
        } else {
            SendAll(fd, "502 Not implemented\r\n");
        }
    }
}
