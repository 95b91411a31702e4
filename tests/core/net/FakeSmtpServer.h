#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small mail server on 127.0.0.1 for tests: speaks just enough SMTP to take
// mails (no authentication, no TLS) and keeps what it was given. One session at
// a time.
class FakeSmtpServer {
public:
    struct Mail {
        std::string sender;
        std::vector<std::string> recipients;
        std::string data; // the message as sent, dot-stuffing undone
    };

    explicit FakeSmtpServer(bool rejectRecipients = false);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    int port() const { return m_port; }
    std::vector<Mail> mails() const;
    // Every command line the clients sent, in order.
    std::vector<std::string> commands() const;
    int sessions() const;

private:
    void acceptLoop();
    void session(int fd);
    bool readLine(int fd, std::string& line);

    int m_listen = -1;
    int m_port = 0;
    bool m_rejectRecipients;
    std::string m_pending;
    mutable std::mutex m_mutex;
    std::vector<Mail> m_mails;
    std::vector<std::string> m_commands;
    int m_sessions = 0;
    std::thread m_acceptor;
};
