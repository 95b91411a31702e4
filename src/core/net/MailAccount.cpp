/*
 * Turns one entry of the settings array into a MailAccount and hands it out only when the fields
 * needed for sending are usable, so a caller tests the optional and not the single fields.
 */
#include "core/net/MailAccount.h"

#include "core/app/CoreApp.h"
#include "core/app/Json.h"

namespace {

constexpr int kAccountCount = 3;

} // namespace

std::optional<MailAccount> ReadMailAccount(int index) {
    CoreApp* app = CoreApp::instance();
    if (app == nullptr || index < 0 || index >= kAccountCount)
        return std::nullopt;
    Json entry;
    if (!app->settings().json().readArrayItem("MailAccounts", index, entry))
        return std::nullopt;
    MailAccount account;
    account.host = entry.readString("", "Host", "");
    account.port = entry.readInt("", "Port", 0);
    account.user = entry.readString("", "User", "");
    account.password = entry.readString("", "Password", "");
    account.security = entry.readInt("", "Security", 0);
    account.senderName = entry.readString("", "SenderName", "");
    account.senderAddress = entry.readString("", "SenderAddress", "");
    account.copyTo = entry.readString("", "CopyTo", "");
    // User, password, sender name and copy address may stay empty. The port's fallback of 0 is
    // outside the accepted range, so an entry without one is refused here.
    if (account.host.empty() || account.port <= 0 || account.port > 65535 ||
        account.senderAddress.empty())
        return std::nullopt;
    return account;
}
