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

// The account at `index` (0 to 2) of the settings' "MailAccounts"; nothing when
// it is missing or lacks a host, a port or a sender address.
std::optional<MailAccount> ReadMailAccount(int index);
