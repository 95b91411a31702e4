#pragma once

#include <memory>
#include <string>

// Sends an HTML mail, with an optional attachment, through one of three mail
// accounts kept in the settings file under "MailAccounts" (an array of objects
// with "Host", "Port", "User", "Password", "Security" 0 none / 1 TLS from the
// start / 2 STARTTLS required, "SenderName", "SenderAddress" and an optional
// "CopyTo" that receives a copy of every mail). The program carries no account:
// with none configured, sending fails. Credentials are never logged, and never
// sent over a connection without TLS.
class Smtp {
public:
    // Which account: the first, the second, or (any other value) the third.
    enum Type { First = 0, Second = 1, Third = 2 };

    explicit Smtp(int type);
    ~Smtp();
    Smtp(const Smtp&) = delete;
    Smtp& operator=(const Smtp&) = delete;

    // Builds the message and sends it; true when the mail server accepted it.
    // False without sending when the account is missing or incomplete, the
    // address is malformed, or the attachment cannot be read.
    bool sendMail(const std::string& name, const std::string& address, const std::string& subject,
                  const std::string& html, const std::string& attachment, bool unused = false);

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};
