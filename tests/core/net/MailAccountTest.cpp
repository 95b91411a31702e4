/*
 * Checks how ReadMailAccount turns the entries of the settings' MailAccounts array into account
 * values. The fixture tests write JSON to the settings path of their own core and load it, and
 * only then read an account by its index, since that index is all ReadMailAccount is given. The
 * last test uses no fixture, so it runs without a core.
 */
#include "core/net/MailAccount.h"

#include "core/app/CoreApp.h"
#include "core/app/Settings.h"
#include "core/files/AtomicWrite.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

class MailAccountTest : public ::testing::Test {
protected:
    kvtest::TestApp app;

    void useSettings(const std::string& text) {
        Settings& settings = app.app().settings();
        ASSERT_TRUE(WriteFileAtomically(settings.path(), text));
        ASSERT_TRUE(settings.load());
    }
    void useAccounts(const std::string& entries) {
        useSettings(R"({"MailAccounts": [)" + entries + "]}");
    }
};

const char* const kComplete = R"({"Host": "mail.example.test", "Port": 587, "User": "ann",
    "Password": "pw", "Security": 2, "SenderName": "Ann", "SenderAddress": "ann@example.test",
    "CopyTo": "copy@example.test"})";

} // namespace

TEST_F(MailAccountTest, ReadsEveryFieldOfTheEntry) {
    // The empty object takes index 0, so reading index 1 also shows that entries are counted by
    // their place in the array.
    useAccounts(std::string("{}, ") + kComplete);
    const std::optional<MailAccount> account = ReadMailAccount(1);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->host, "mail.example.test");
    EXPECT_EQ(account->port, 587);
    EXPECT_EQ(account->user, "ann");
    EXPECT_EQ(account->password, "pw");
    EXPECT_EQ(account->security, 2);
    EXPECT_EQ(account->senderName, "Ann");
    EXPECT_EQ(account->senderAddress, "ann@example.test");
    EXPECT_EQ(account->copyTo, "copy@example.test");
}

TEST_F(MailAccountTest, AnEntryThatCannotSendGivesNoAccount) {
    // In order: no host, no port, port 0, port 65536 (one above the largest TCP port), no sender
    // address, and a string where an object belongs.
    for (const char* entry : {R"({"Port": 25, "SenderAddress": "a@example.test"})",
                              R"({"Host": "h", "SenderAddress": "a@example.test"})",
                              R"({"Host": "h", "Port": 0, "SenderAddress": "a@example.test"})",
                              R"({"Host": "h", "Port": 65536, "SenderAddress": "a@example.test"})",
                              R"({"Host": "h", "Port": 25})", R"("not an object")"}) {
        useAccounts(entry);
        EXPECT_FALSE(ReadMailAccount(0)) << entry;
    }
}

TEST_F(MailAccountTest, OnlyTheThreeEntriesOfAnArrayCount) {
    // All four entries are complete, so index 3 is refused for its position alone.
    useAccounts(std::string(kComplete) + ", " + kComplete + ", " + kComplete + ", " + kComplete);
    EXPECT_TRUE(ReadMailAccount(2));
    EXPECT_FALSE(ReadMailAccount(3));
    EXPECT_FALSE(ReadMailAccount(-1));
    // An object in place of the array gives no account either.
    useSettings(R"({"MailAccounts": {"Host": "h"}})");
    EXPECT_FALSE(ReadMailAccount(0));
}

TEST(MailAccount, NothingWithoutACore) {
    EXPECT_FALSE(ReadMailAccount(0));
}
