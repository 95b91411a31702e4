#pragma once

#include <string>
#include <sys/types.h>

// An HTTPS server on 127.0.0.1 with a fresh self-signed certificate that no
// system store trusts: the openssl command's own test server, run as a child
// process. available() is false when the openssl command is missing.
class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool available() const { return m_pid > 0; }
    std::string url(const std::string& path) const;
    // The certificate file, for a client that chooses to trust it.
    const std::string& certificate() const { return m_cert; }

private:
    std::string m_folder;
    std::string m_cert;
    int m_port = 0;
    pid_t m_pid = -1;
};
