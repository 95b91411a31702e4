/*
 * Sends a mail over SMTP with libcurl. The constructor reads the account once; sendMail then
 * checks it and the addresses, builds the whole message and passes it to impl::send. While
 * curl_easy_perform runs there, libcurl pulls the text through payload_source. The message and its
 * read position are shared by those two, so one object can send only one mail at a time.
 */
#include "core/net/Smtp.h"

#include "core/app/VDebug.h"
#include "core/net/CurlHandle.h"
#include "core/net/MailAccount.h"
#include "core/net/MailMessage.h"
#include "core/values/DateTime.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

constexpr std::chrono::milliseconds ConnectTimeout{10000};

// An address goes into the envelope as it stands, so it must be one plain token.
bool IsPlainAddress(const std::string& address) {
    // Unsigned comparison lets UTF-8 bytes pass, while control characters, spaces and angle
    // brackets are refused.
    return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
        return uint8_t(c) <= 0x20 || c == 0x7F || c == '<' || c == '>';
    });
}

} // namespace

// The message must stay unchanged until the transfer returns, since libcurl reads from it piece by
// piece; "sent" counts the bytes already handed over.
struct Smtp::impl {
    std::optional<MailAccount> account;
    std::string message;
    size_t sent = 0;

    bool send(const std::string& address, std::string text);
    static size_t payload_source(char* buffer, size_t size, size_t count, void* self);
};

// Hands over the next bytes of the message, as many as fit; 0 at its end.
size_t Smtp::impl::payload_source(char* buffer, size_t size, size_t count, void* self) {
    auto& mail = *static_cast<impl*>(self);
    // With a 16384-byte buffer, a message of 40000 bytes goes out as 16384, 16384 and 7232 bytes;
    // the next call returns 0, which tells libcurl that the upload is complete.
    const size_t n = std::min(size * count, mail.message.size() - mail.sent);
    std::memcpy(buffer, mail.message.data() + mail.sent, n);
    mail.sent += n;
    return n;
}

bool Smtp::impl::send(const std::string& address, std::string text) {
    message = std::move(text);
    // Without this reset a second mail from the same object would start where the previous one
    // ended.
    sent = 0;
    // sendMail has already returned when there is no account, so the optional holds a value here.
    const MailAccount& a = *account;
    const std::string url = std::string(a.security == 1 ? "smtps" : "smtp") + "://" + a.host + ":" +
                            std::to_string(a.port);
    CurlEasy curl = OpenCurl(url, "smtp,smtps", ConnectTimeout);
    if (!curl)
        return false;
    const std::string sender = "<" + a.senderAddress + ">";
    CurlList recipients(curl_slist_append(nullptr, address.c_str()));
    if (!a.copyTo.empty())
        recipients.reset(curl_slist_append(recipients.release(), a.copyTo.c_str()));
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Never verbose: the transfer log would show the credentials.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, payload_source);
    curl_easy_setopt(c, CURLOPT_READDATA, this);
    if (!a.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, a.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, a.password.c_str());
    }
    // Any value but 0 makes the transfer fail if TLS cannot be had, instead of going on in plain
    // text.
    if (a.security != 0)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK)
        VDebug() << "Mail not sent: " << curl_easy_strerror(result);
    return result == CURLE_OK;
}

Smtp::Smtp(int type) : m_impl(std::make_unique<impl>()) {
    // Out-of-range types such as -1 or 7 end up as index 2, so the index is always one
    // ReadMailAccount accepts.
    m_impl->account = ReadMailAccount(type == First || type == Second ? type : Third);
}

Smtp::~Smtp() = default;

bool Smtp::sendMail(const std::string& name, const std::string& address, const std::string& subject,
                    const std::string& html, const std::string& attachment, bool /*unused*/) {
    const std::optional<MailAccount>& account = m_impl->account;
    if (!account) {
        VDebug() << "Mail not sent: no mail account is set up";
        return false;
    }
    // A password never travels over a connection without TLS.
    if (account->security == 0 && !account->user.empty()) {
        VDebug() << "Mail not sent: the mail account signs in without TLS";
        return false;
    }
    if (!IsPlainAddress(address) || !IsPlainAddress(account->senderAddress) ||
        !(account->copyTo.empty() || IsPlainAddress(account->copyTo)))
        return false;
    // The values fill MailParts by position and are nearly all strings, so the compiler would not
    // notice two swapped ones: keep this order in step with the struct.
    std::optional<std::string> message =
        BuildMailMessage({qv::to_smtp(DateTime::now()), account->senderName, account->senderAddress,
                          name, address, subject, html, attachment});
    if (!message)
        return false;
    return m_impl->send(address, std::move(*message));
}
