/*
 * Checks the search for a newer program version, from the comparison of version strings to the box
 * the user sees. The plain tests call the comparison, the notice and the request path directly.
 * The fixture tests send a real HTTP request to a loopback server and then deliver the reply on
 * the main thread by hand. An information box is caught by a handler and stored, so a test judges
 * the outcome by what was stored. Waiting for the worker before delivering matters, above all
 * where nothing may show.
 */
#include "ui/app/UpdateCheck.h"

#include "core/net/HttpRequest.h"
#include "support/net/CurlEnvironment.h"
#include "support/net/LoopbackHttpServer.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/AppDialogs.h"
#include "ui/app/Application.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// googletest takes ownership of the environment, so nothing here deletes it. Registering it while
// statics are initialised puts it in place before the tests run.
[[maybe_unused]] ::testing::Environment* const curlEnvironment =
    ::testing::AddGlobalTestEnvironment(new kvtest::CurlEnvironment);

struct Shown {
    std::string text;
    std::string title;
    WindowId__* parent;
};

// The application on the fake platform, a loopback update server set as its update host, and
// the information boxes it shows.
class UpdateCheck : public testing::Test {
protected:
    // The members are already built here, so the server can give its host. The handler and the
    // host are both set before a test makes its request.
    UpdateCheck() {
        SetInfoBoxHandler(
            [this](const std::string& text, const std::string& title, WindowId__* parent) {
                shown.push_back({text, title, parent});
            });
        app.writeProfileString(Application::UpdateSection, Application::UpdateHostKey,
                               server.host());
        main->showWindow(true);
    }
    // The handler captures this fixture, so it is taken out before the list it writes to is
    // destroyed.
    ~UpdateCheck() override { SetInfoBoxHandler(nullptr); }

    // Asks once with the reply given, and delivers whatever comes back.
    void check(LoopbackHttpServer::Response reply) {
        // The request runs on a worker, so the steps have an order: the server has seen it, the
        // worker has finished, and only then are the events processed that bring the reply to this
        // thread. A failed ASSERT leaves this helper only; the calling test goes on.
        server.route("/util/version.php?app=rqzb", std::move(reply));
        app.requestVersion();
        ASSERT_TRUE(server.waitForRequests(1, 10s));
        ASSERT_TRUE(HttpRequest::waitForWorkers(10s));
        app.processAsioEvents();
    }

    // Declared before the window and the server, so it is built first and destroyed last.
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    // The program's window, up while the reply comes.
    std::unique_ptr<kvtest::TestWindow> main =
        std::make_unique<kvtest::TestWindow>("main", kvtest::NewJournal());
    LoopbackHttpServer server;
    std::vector<Shown> shown;
};

} // namespace

TEST(UpdateVersions, ComponentsCompareByNumber) {
    struct Case {
        std::string own, remote;
        bool newer;
    };
    // Components compare as numbers, so 1.10 beats 1.9 although it sorts lower as text. A missing
    // last component counts as zero (1.3 is no newer than 1.3.0), leading zeros don't matter, and
    // a letter after equal numbers makes the version newer. The 20-digit component exceeds 64 bits
    // and must still count as larger. A remote version that doesn't start with a digit is never
    // newer.
    for (const Case& c : {
             Case{"1.9", "1.10", true},
             Case{"1.10", "1.9", false},
             Case{"1.9", "2.0", true},
             Case{"1.3.0", "1.3.0", false},
             Case{"1.3.0", "1.3", false},
             Case{"1.3", "1.3.1", true},
             Case{"1.3.0", "1.2.99", false},
             Case{"1.3.0", "01.03.001", true},
             Case{"1.3.0", "1.3.0b", true},
             Case{"1.3.0b", "1.3.0", false},
             Case{"1.3.0", "99999999999999999999.0", true},
             Case{"1.3.0", "", false},
             Case{"1.3.0", "v2.0", false},
             Case{"1.3.0", " 2.0", false},
         })
        EXPECT_EQ(IsNewerVersion(c.own, c.remote), c.newer) << c.own << " -> " << c.remote;
}

TEST(UpdateVersions, TheNoticeNamesTheNewVersionOfAnXmlReply) {
    struct Case {
        std::string reply;
        std::optional<std::string> notice;
    };
    // The second reply shows that the version is read from the root element and not from the XML
    // declaration, whose 1.0 would be no newer than 1.9. The last shows that percent signs reach
    // the notice as plain text, not as a format.
    for (const Case& c : {
             Case{R"(<app version="2.0"/>)", "New version 2.0 is available!"},
             Case{R"(<?xml version="1.0"?><app version="1.10"/>)",
                  "New version 1.10 is available!"},
             Case{R"(<app version="1.9"/>)", std::nullopt},
             Case{R"(<app name="KV"/>)", std::nullopt},
             Case{"2.0", std::nullopt},
             Case{"<html><body>Not found</body></html>", std::nullopt},
             Case{"", std::nullopt},
             Case{R"(<app version="2.0 %s %n %d"/>)", "New version 2.0 %s %n %d is available!"},
         })
        EXPECT_EQ(UpdateNotice(c.reply, "1.9"), c.notice) << c.reply;
}

TEST(UpdateVersions, TheRequestPathCarriesTheProductCode) {
    EXPECT_EQ(VersionRequestPath("rqzb"), "/util/version.php?app=rqzb");
    EXPECT_EQ(VersionRequestPath("rqzc"), "/util/version.php?app=rqzc");
}

TEST_F(UpdateCheck, ANewerVersionShowsAnInformationBox) {
    check({200, {}, R"(<version version="99.0"/>)"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "New version 99.0 is available!");
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].parent, nullptr);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests()[0].starts_with("GET /util/version.php?app=rqzb HTTP/1.1\r\n"));
}

TEST_F(UpdateCheck, TheSameOrAnOlderVersionShowsNothing) {
    check({200, {}, R"(<version version=")" + app.version() + R"("/>)"});
    check({200, {}, R"(<version version="0.9"/>)"});
    EXPECT_TRUE(shown.empty());
}

TEST_F(UpdateCheck, RepliesThatAreCutOversizedOrNotXmlShowNothing) {
    const std::string newer = R"(<version version="99.0"/>)";
    // Cut: the server announces more than it sends and closes.
    check({200, {{"Content-Length", "200"}}, newer, false});
    // Oversized: the answer would be newer, but it is far past what an answer may be.
    check({200, {}, newer + std::string(100 * 1024, ' ')});
    check({200, {}, newer + std::string(100 * 1024, ' '), false});
    // This text names a newer version too, but outside any XML.
    check({200, {}, "version=99.0"});
    check({404, {}, "<html><body>Not here</body></html>"});
    EXPECT_TRUE(shown.empty());
}

// The reply comes whenever the server answers: a notice of the program's own, which neither
// holds a quit under way nor stands alone after the last window.
TEST_F(UpdateCheck, ANewerVersionShowsNothingOnceAQuitIsUnderWayOrNoMainWindowIsLeft) {
    const LoopbackHttpServer::Response newer{200, {}, R"(<version version="99.0"/>)"};
    // A command under way holds the quit.
    app.dialogs().handlerStarted();
    app.quit();
    check(newer);
    app.dialogs().handlerEnded();
    EXPECT_TRUE(shown.empty());
    main.reset();
    check(newer);
    EXPECT_TRUE(shown.empty());
}

TEST_F(UpdateCheck, WithoutAnUpdateHostNothingIsAsked) {
    app.writeProfileString(Application::UpdateSection, Application::UpdateHostKey, "");
    app.requestVersion();
    // Waiting and delivering first gives a request sent by mistake the time to show up in the
    // lists checked below.
    ASSERT_TRUE(HttpRequest::waitForWorkers(10s));
    app.processAsioEvents();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(UpdateCheck, AReplyArrivingAfterTheApplicationEndedShowsNothing) {
    // The reply is held at the server until release, so the application is sure to have ended
    // between the request and its answer.
    server.route("/util/version.php?app=rqzb", {200, {}, R"(<v version="99.0"/>)", true, true});
    app.requestVersion();
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    main.reset();
    testApp.shutdown();
    server.release();
    ASSERT_TRUE(HttpRequest::waitForWorkers(10s));
    EXPECT_TRUE(shown.empty());
}
