#pragma once

#include <optional>
#include <string>

// One mail account as the settings file holds it (see Smtp).
struct MailAccount {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    int security = 0; // 0 none, 1 TLS from the first byte, other values STARTTLS required
    std::string senderName;
    std::string senderAddress;
    std::string copyTo;
};

// The account at `index` (0 to 2) of the array "MailAccounts" in the settings
// of the running CoreApp; nothing without a CoreApp, when the entry is missing
// or not an object, or when it lacks a host, a port (1 to 65535) or a sender
// address. No account is built in. Main thread, like every settings read.
std::optional<MailAccount> ReadMailAccount(int index);
