#include "core/net/Smtp.h"

#include "core/app/Settings.h"
#include "core/app/VDebug.h"
#include "core/files/AtomicWrite.h"
#include "core/text/TextConv.h"

#include "FakeSmtpServer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Splits at CRLF and drops the line ends: "a\r\n\r\nb" gives "a", "" and "b", and a CRLF at the
// very end adds no empty line. When no CRLF follows, end is npos, so the count end - at runs past
// the text and substr takes the rest; at then moves to the size, which ends the loop.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Compares whole lines, so a header with anything extra before or after it does not match.
bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SmtpTest : public ::testing::Test {
protected:
    // A core over private user folders, so the accounts go to a settings file of the test's own.
    kvtest::TestApp app;
    FakeSmtpServer server;

    // One account on the fake server; `extra` adds fields to it.
    std::string account(const std::string& extra = "", int security = 0) const {
        // The extra text lands directly behind the last field, so it has to begin with its own
        // comma.
        return R"({"Host": "127.0.0.1", "Port": )" + std::to_string(server.port()) +
               R"(, "Security": )" + std::to_string(security) +
               R"(, "SenderName": "KV Librarian", "SenderAddress": "kv@example.test")" + extra +
               "}";
    }
    // An account left out becomes an empty object, which holds its place in the array but cannot
    // send.
    void useAccounts(const std::string& first, const std::string& second = "{}",
                     const std::string& third = "{}") {
        Settings& settings = app.app().settings();
        ASSERT_TRUE(WriteFileAtomically(settings.path(), R"({"MailAccounts": [)" + first + ", " +
                                                             second + ", " + third + "]}"));
        ASSERT_TRUE(settings.load());
    }
    // EXPECT_EQ reports a wrong count without stopping the test, so an empty list has to be caught
    // before mails[0] is read.
    FakeSmtpServer::Mail onlyMail() const {
        const std::vector<FakeSmtpServer::Mail> mails = server.mails();
        EXPECT_EQ(mails.size(), 1u);
        return mails.empty() ? FakeSmtpServer::Mail{} : mails[0];
    }
};

} // namespace

TEST_F(SmtpTest, WithoutAnAccountSendingFailsWithoutConnecting) {
    // The test has written no accounts at this point. Further down, the first entry is empty and
    // the second complete, so the send must fail rather than fall back to the other account.
    Smtp smtp(Smtp::First);
    EXPECT_FALSE(smtp.sendMail("Ann", "ann@example.test", "Hi", "<p>Hi</p>", ""));
    useAccounts("{}", account());
    EXPECT_FALSE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "Hi", "<p>Hi</p>", ""));
    EXPECT_EQ(server.sessions(), 0);
}

TEST_F(SmtpTest, SendsAnAlternativeMessageToTheRecipientAndTheCopyAddress) {
    useAccounts(account(R"(, "CopyTo": "archive@example.test")"));
    Smtp smtp(Smtp::First);
    ASSERT_TRUE(smtp.sendMail("Ann Smith", "ann@example.test", "Your sounds",
                              "<p>Hello <b>Ann</b></p>\r\n\r\n\r\n<p>Bye</p>", ""));
    const FakeSmtpServer::Mail mail = onlyMail();
    EXPECT_EQ(mail.sender, "<kv@example.test>");
    // The copy address is a second envelope recipient; the To line checked below names Ann alone.
    EXPECT_EQ(mail.recipients,
              (std::vector<std::string>{"<ann@example.test>", "<archive@example.test>"}));
    const std::string& m = mail.data;
    EXPECT_TRUE(m.starts_with("Date: ")) << m;
    EXPECT_TRUE(HasLine(m, "To: Ann Smith <ann@example.test>")) << m;
    EXPECT_TRUE(HasLine(m, "From: KV Librarian <kv@example.test>")) << m;
    EXPECT_TRUE(HasLine(m, "Subject: Your sounds")) << m;
    EXPECT_TRUE(HasLine(m, "MIME-Version: 1.0")) << m;
    EXPECT_TRUE(HasLine(m, "Content-Type: multipart/alternative; boundary=AlternativeBoundary"));
    EXPECT_EQ(m.find("MixedBoundary"), std::string::npos);
    // In the plain part the tags are gone, and the three line ends between the paragraphs shrink
    // to two, which is one blank line.
    EXPECT_NE(m.find("\r\n\r\nHello Ann\r\n\r\nBye\r\n--AlternativeBoundary\r\n"),
              std::string::npos)
        << m;
    // In the HTML part each of the same three line ends becomes a <br/>.
    EXPECT_NE(m.find("<body><p>Hello <b>Ann</b></p><br/><br/><br/><p>Bye</p></body></html>\r\n"),
              std::string::npos)
        << m;
    EXPECT_TRUE(m.ends_with("--AlternativeBoundary--\r\n")) << m;
}

TEST_F(SmtpTest, ARecipientNameWithAccentsIsWrittenInBase64) {
    useAccounts(account());
    ASSERT_TRUE(Smtp(Smtp::First).sendMail("Zoë", "zoe@example.test", "Hi", "x", ""));
    // Only the name is encoded; the address stays readable in its angle brackets.
    EXPECT_TRUE(HasLine(onlyMail().data, "To: =?UTF-8?B?" + EncodeBase64(std::string("Zoë")) +
                                             "?= <zoe@example.test>"));
}

TEST_F(SmtpTest, AnAttachmentTravelsAsBase64InAMixedMessage) {
    useAccounts(account());
    const std::string path = ::testing::TempDir() + "/kv bank.syx";
    std::string bytes;
    // char(i) wraps after 255, so every byte value occurs, zero and line ends included. The 300
    // bytes make 400 base64 characters, which need at least six lines of 76.
    for (int i = 0; i < 300; ++i)
        bytes += char(i);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before sendMail reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_TRUE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "Bank", "<p>x</p>", path));
    std::remove(path.c_str());
    const std::string m = onlyMail().data;
    EXPECT_TRUE(HasLine(m, "Content-Type: multipart/mixed; boundary=\"MixedBoundary\"")) << m;
    EXPECT_TRUE(HasLine(m, "Content-Disposition: attachment; filename=\"kv bank.syx\"")) << m;
    EXPECT_TRUE(m.ends_with("--MixedBoundary--\r\n"));
    // Searching from filename= skips the blank lines of earlier headers; the next one ends the
    // attachment's own headers, and 4 steps over its two CRLFs.
    const size_t start = m.find("\r\n\r\n", m.find("filename=")) + 4;
    const size_t end = m.find("--MixedBoundary--");
    std::string base64;
    for (const std::string& line : Lines(m.substr(start, end - start))) {
        EXPECT_LE(line.size(), 76u);
        base64 += line;
    }
    EXPECT_EQ(base64, EncodeBase64(bytes));
}

TEST_F(SmtpTest, AnAttachmentThatCannotBeReadSendsNothingAndSaysWhich) {
    useAccounts(account());
    // A folder opens for reading but has no bytes to send: it must not go out as an empty file.
    const std::string folder = ::testing::TempDir() + "/kv attached folder";
    std::filesystem::create_directories(folder);
    for (const std::string& path : {::testing::TempDir() + "/no such file.syx", folder}) {
        std::vector<std::string> log;
        qv::SetDebugLogSink([&](std::string_view entry) { log.emplace_back(entry); });
        EXPECT_FALSE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "Bank", "x", path))
            << path;
        // The sink holds a reference to log, which lives for one pass of the loop, so it has to be
        // replaced before the pass ends.
        qv::SetDebugLogSink({});
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& entry) {
            return entry.find(path) != std::string::npos;
        })) << path;
    }
    std::filesystem::remove(folder);
    EXPECT_EQ(server.sessions(), 0);
}

TEST_F(SmtpTest, TheTypeChoosesTheAccount) {
    useAccounts("{}", "{}", account());
    EXPECT_FALSE(Smtp(Smtp::Second).sendMail("Ann", "ann@example.test", "s", "x", ""));
    // Type 7 reaches the third account, the only complete one here. The single session counted
    // below belongs to this send, so the refused one did not connect.
    EXPECT_TRUE(Smtp(7).sendMail("Ann", "ann@example.test", "s", "x", ""));
    EXPECT_EQ(server.sessions(), 1);
}

TEST_F(SmtpTest, HeaderValuesCannotAddHeadersOrRecipients) {
    useAccounts(account());
    Smtp smtp(Smtp::First);
    // Copied as they are, the line ends in the name and the subject would each start a Bcc header.
    // This send still succeeds, but no line of the message may begin with one.
    ASSERT_TRUE(smtp.sendMail("Ann\r\nBcc: eve@example.test", "ann@example.test",
                              "Hi\r\nBcc: eve@example.test", "x", ""));
    for (const std::string& line : Lines(onlyMail().data))
        EXPECT_FALSE(line.starts_with("Bcc:")) << line;
    // A line end in the address makes the send fail instead, as it would close the RCPT command
    // and start a second one. The one mail counted below is from the first send.
    EXPECT_FALSE(
        smtp.sendMail("Ann", "ann@example.test>\r\nRCPT TO:<eve@example.test", "Hi", "x", ""));
    EXPECT_EQ(server.mails().size(), 1u);
}

TEST_F(SmtpTest, ARefusedRecipientFailsTheSend) {
    FakeSmtpServer refusing(true);
    // The entry is written out here because account() fills in the port of the fixture's server,
    // not of the refusing one.
    useAccounts(R"({"Host": "127.0.0.1", "Port": )" + std::to_string(refusing.port()) +
                R"(, "SenderAddress": "kv@example.test"})");
    EXPECT_FALSE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "s", "x", ""));
    EXPECT_TRUE(refusing.mails().empty());
}

TEST_F(SmtpTest, CredentialsNeverGoOutWithoutTlsNorIntoTheLog) {
    std::vector<std::string> log;
    // The sink is in place before the accounts are loaded, so entries logged while loading are
    // searched too.
    qv::SetDebugLogSink([&](std::string_view entry) { log.emplace_back(entry); });
    useAccounts(account(R"(, "User": "kvuser", "Password": "s3cret-pw")"));
    EXPECT_FALSE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "s", "x", ""));
    qv::SetDebugLogSink({});
    EXPECT_EQ(server.sessions(), 0);
    for (const std::string& entry : log) {
        EXPECT_EQ(entry.find("s3cret-pw"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("kvuser"), std::string::npos) << entry;
    }
}

TEST_F(SmtpTest, RequiredTlsThatTheServerCannotOfferSendsNothing) {
    // Security 2 instead of the default 0. The send must stop before any AUTH command, which would
    // carry the credentials over an unencrypted connection.
    useAccounts(account(R"(, "User": "kvuser", "Password": "s3cret-pw")", 2));
    EXPECT_FALSE(Smtp(Smtp::First).sendMail("Ann", "ann@example.test", "s", "x", ""));
    EXPECT_TRUE(server.mails().empty());
    for (const std::string& command : server.commands())
        EXPECT_EQ(command.find("AUTH"), std::string::npos) << command;
}
