/*
 * Checks the About box: its text column, its fixed layout, its links, its modal ending and the
 * update check that building it starts. The fixture points the update host at a local HTTP server,
 * so a test can choose the version offered and count the requests. Replies are fetched by worker
 * threads and handled when the application processes its events, so tests wait for the request,
 * then for the workers, then run the events. Modal calls block, so the function that ends a dialog
 * is posted before the call that opens it.
 */
#include "ui_dialogs/about/AboutDlg.h"

#include "core/net/HttpRequest.h"
#include "support/NoOpener.h"
#include "support/QueuePump.h"
#include "support/net/CurlEnvironment.h"
#include "support/net/LoopbackHttpServer.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/app/AppDialogs.h"
#include "ui/app/Application.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Lines.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/prompts/FilePrompts.h"
#include "ui_dialogs/status/RichLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Registering at static initialisation puts the curl set-up in place before any test runs.
// GoogleTest owns and deletes the environment; the variable exists just to make the call happen.
[[maybe_unused]] ::testing::Environment* const curlEnvironment =
    ::testing::AddGlobalTestEnvironment(new kvtest::CurlEnvironment);

constexpr const char* kVersionPath = "/util/version.php?app=rqzb";

// The librarian's application on the fake platform with a shown main window, an update server
// on 127.0.0.1 set as its update host, and the information boxes it shows.
class AboutDlgTest : public testing::Test {
protected:
    // The host and the route must be in place before a test builds an AboutDlg, because the
    // constructor already sends the request. The default reply offers version 0.1, which is not
    // newer than the program, so no announcement appears unless a test sets another route.
    AboutDlgTest() {
        app.setFont(ui::Font("Fake Sans", 12, 400));
        main.showWindow(true);
        app.writeProfileString(Application::UpdateSection, Application::UpdateHostKey,
                               server.host());
        server.route(kVersionPath, {200, {}, R"(<version version="0.1"/>)"});
        SetInfoBoxHandler([this](const std::string& text, const std::string&, WindowId__*) {
            shown.push_back(text);
        });
    }
    // The information box handler captures this fixture, so it is removed before the members go.
    // Held replies are then released, and the workers get up to ten seconds to finish while the
    // server and the application still exist.
    ~AboutDlgTest() override {
        SetInfoBoxHandler(nullptr);
        SetAboutBoxHandler(nullptr);
        server.release();
        EXPECT_TRUE(HttpRequest::waitForWorkers(10s));
    }

    // The widgets of the text column, top to bottom.
    static std::vector<ui::Widget*> textColumn(const AboutDlg& dlg) {
        std::vector<ui::Widget*> rows;
        // The row has seven children, and the fourth is the text column. A change to the row's
        // order has to be followed here and in the tests that use child(1) for the icon.
        const ui::LayoutItem* column = dlg.windowLayout()->child(3);
        for (size_t i = 0; i < column->childCount(); ++i)
            rows.push_back(column->child(i)->widget());
        return rows;
    }
    // Walks the whole layout and keeps the last button it meets, or null if there is none. The box
    // is expected to hold a single button.
    static ui::Button* okButton(const AboutDlg& dlg) {
        ui::Button* ok = nullptr;
        dlg.windowLayout()->visitWidgets([&ok](ui::AnyWidget w) {
            if (auto* button = dynamic_cast<ui::Button*>(w.widget()))
                ok = button;
        });
        return ok;
    }
    // Lets the update check's replies arrive and be handled.
    void settle() {
        // The workers must finish first: processing events earlier could miss a reply still on its
        // way. A failed assertion leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(HttpRequest::waitForWorkers(10s));
        app.processAsioEvents();
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    kvtest::TestWindow main{"main", kvtest::NewJournal()};
    LoopbackHttpServer server;
    std::vector<std::string> shown;
};

TEST(AboutContact, TheSubjectIsTheUrlEncodedProgramTitle) {
    // A space becomes %20 rather than a plus sign, and characters with a meaning in a URL are
    // escaped too. Encoding works byte by byte, so the two UTF-8 bytes of one accented letter give
    // two escapes, %C3%A9.
    const std::pair<const char*, const char*> cases[] = {
        {"KV Librarian", "mailto:a@b.org?subject=KV%20Librarian"},
        {"KV Editor", "mailto:a@b.org?subject=KV%20Editor"},
        {"A&B?C=D/\xC3\xA9", "mailto:a@b.org?subject=A%26B%3FC%3DD%2F%C3%A9"},
        {"", "mailto:a@b.org?subject="},
    };
    for (const auto& [title, link] : cases)
        EXPECT_EQ(ContactLink("a@b.org", title), link) << title;
}

TEST_F(AboutDlgTest, TheTextColumnHoldsTitleLineCopyrightProductPageAndContactInOrder) {
    AboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "KV Librarian");
    const std::vector<ui::Widget*> rows = textColumn(dlg);
    ASSERT_EQ(rows.size(), 5u);
    auto* title = dynamic_cast<ui::Label*>(rows[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "KV Librarian " + app.version());
    EXPECT_FLOAT_EQ(title->fontScale, 1.1f);
    EXPECT_EQ(title->weightDelta, 200);
    auto* line = dynamic_cast<ui::HorLine*>(rows[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->thickness, 22);
    EXPECT_DOUBLE_EQ(line->fraction, 0.99);
    auto* rights = dynamic_cast<ui::Label*>(rows[2]);
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->text(), app.rights());
    EXPECT_FLOAT_EQ(rights->fontScale, 1.0f);
    EXPECT_EQ(rights->weightDelta, 0);

    auto* product = dynamic_cast<RichLabel*>(rows[3]);
    auto* contact = dynamic_cast<RichLabel*>(rows[4]);
    ASSERT_NE(product, nullptr);
    ASSERT_NE(contact, nullptr);
    ASSERT_EQ(product->richText.blocks.size(), 2u);
    EXPECT_EQ(product->richText.blocks[0].text, "Product page: ");
    // The first block is a plain caption without a link; the second block carries the link. For
    // the product page its text and target are the same, for the contact the target adds the
    // subject.
    EXPECT_EQ(product->richText.blocks[0].link, "");
    EXPECT_FALSE(product->richText.blocks[0].bold);
    EXPECT_EQ(product->richText.blocks[1].text, app.url());
    EXPECT_EQ(product->richText.blocks[1].link, app.url());
    EXPECT_TRUE(app.url().starts_with("http://"));
    ASSERT_EQ(contact->richText.blocks.size(), 2u);
    EXPECT_EQ(contact->richText.blocks[0].text, "Contact information: ");
    EXPECT_EQ(contact->richText.blocks[1].text, app.email());
    EXPECT_EQ(contact->richText.blocks[1].link,
              "mailto:" + app.email() + "?subject=KV%20Librarian");
}

TEST_F(AboutDlgTest, TheRowHoldsIconTextColumnAndButtonAtFixedWidthsAndCannotBeResized) {
    AboutDlg dlg;
    const ui::BoxLayout* row = dlg.windowLayout();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->direction(), ui::Horizontal);
    EXPECT_EQ(row->spacing(), 0);
    EXPECT_EQ(row->margins().left, 0);
    EXPECT_EQ(row->margins().top, 24);
    EXPECT_EQ(row->margins().right, 0);
    EXPECT_EQ(row->margins().bottom, 24);
    ASSERT_EQ(row->childCount(), 7u);
    const float u = dlg.scaleUIX();
    // Every width is scaled and cut to whole pixels on its own before the sum. At a scale of 1.25,
    // 38 + 32 + 38 units give 47 + 40 + 47 = 134 pixels, while scaling the total of 108 would give
    // 135.
    const auto px = [u](int units) { return std::trunc(float(units) * u); };
    ui::Icon* icon = nullptr;
    row->child(1)->visitWidgets([&icon](ui::AnyWidget w) {
        if (icon == nullptr)
            icon = dynamic_cast<ui::Icon*>(w.widget());
    });
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, 32);
    EXPECT_EQ(icon->rect().x, px(38));
    EXPECT_EQ(icon->rect().y, px(24));
    const ui::Widget* title = textColumn(dlg)[0];
    const float columnX = px(38) + px(32) + px(38);
    EXPECT_EQ(title->rect().x, columnX);
    EXPECT_EQ(title->rect().width, px(310));
    ui::Button* ok = okButton(dlg);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->rect(), (ui::Rect{columnX + px(310) + px(16), px(24), px(56), px(22)}));
    // Seven widths for the seven children of the row: 38 + 32 + 38 + 310 + 16 + 56 + 24 units.
    EXPECT_EQ(dlg.clientSize().width, columnX + px(310) + px(16) + px(56) + px(24));
    EXPECT_FALSE(testApp.platform().backend(dlg).resizable);
}

// Where nothing opens web pages and mail (no xdg-open), a click on either link says so in the
// box that Help > Product Page shows for the same failure, instead of doing nothing.
TEST_F(AboutDlgTest, ALinkThatCannotBeOpenedSaysSoAsTheProductPageCommandDoes) {
    AboutDlg dlg;
    const NoOpener noOpener;
    testApp.services().startsPrograms = true;
    // The box that comes next, as its heading and text; it is answered at once.
    std::vector<std::string> boxes;
    // This has to be called before whatever opens the box. The opening call blocks in the box's
    // own event loop, and the posted function runs inside that loop, records the text and ends the
    // box. Without it the test would wait there for good.
    const auto answerTheBox = [this, &boxes] {
        app.post([this, &boxes] {
            auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(app.activeDialogId()));
            ASSERT_NE(box, nullptr) << "no message box came";
            boxes.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        });
    };
    answerTheBox();
    // The product page address is opened directly first, to get the reference box that the label
    // clicks are compared with.
    ui::PromptShellOpen(app.url());
    ASSERT_EQ(boxes.size(), 1u);
    const std::string productPageBox = boxes[0];
    // Keeps the part from the first blank line to the end, the reason, which does not depend on
    // the target. It is then appended to the target of either link to form the expected text.
    const std::string why = productPageBox.substr(productPageBox.find("\n\n"));

    // Rows 3 and 4 of the text column are the product page and the contact labels.
    for (const size_t row : {size_t(3), size_t(4)}) {
        auto* label = dynamic_cast<RichLabel*>(textColumn(dlg)[row]);
        ASSERT_NE(label, nullptr);
        const std::string target = label->richText.blocks[1].link;
        SCOPED_TRACE(target);
        boxes.clear();
        answerTheBox();
        // Block 1 is the link, and the click goes to its centre; block 0 is the caption, which has
        // no link.
        const ui::Rect link = label->blockRects[1];
        kvtest::WidgetEvents(*label).click(int(link.x + link.width / 2),
                                           int(link.y + link.height / 2));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Cannot open|" + target + why);
        if (row == 3)
            EXPECT_EQ(boxes[0], productPageBox);
        EXPECT_EQ(testApp.services().launches.back(),
                  (std::vector<std::string>{"xdg-open", target}));
    }
}

TEST_F(AboutDlgTest, OkEndsTheBoxWithOne) {
    AboutDlg dlg;
    bool ended = false;
    // The click is posted because doModal() does not return until the dialog ends. The flag
    // confirms that the posted function ran to its end after the click.
    app.post([&dlg, &ended] {
        okButton(dlg)->clickSignal();
        ended = true;
    });
    EXPECT_EQ(dlg.doModal(), ui::ModalOk);
    EXPECT_TRUE(ended);
}

TEST_F(AboutDlgTest, TheHelpMenusAboutEntryOpensTheBoxModally) {
    // Installs the handler that the menu entry reaches; the fixture's destructor takes it out
    // again.
    InstallAboutBox();
    std::string seenTitle;
    app.post([this, &seenTitle] {
        auto* dlg = dynamic_cast<AboutDlg*>(ui::getWindow(app.activeDialogId()));
        ASSERT_NE(dlg, nullptr);
        seenTitle = dlg->windowTitle();
        dlg->endDialog(ui::ModalOk);
    });
    ui::ApplicationMenu menu;
    ASSERT_EQ(menu.entries()[0].role, ui::AppMenuRole::About);
    // Blocks until the posted function has ended the dialog, so the title is already filled in on
    // return and no dialog is active any more.
    menu.entries()[0].command->triggered();
    EXPECT_EQ(seenTitle, "KV Librarian");
    EXPECT_EQ(app.activeDialogId(), nullptr);
}

TEST_F(AboutDlgTest, EveryOpeningAsksTheUpdateServerAgain) {
    { AboutDlg first; }
    { AboutDlg second; }
    // Building the box is enough to send a request; neither box is shown. Waiting for both at the
    // server first makes sure that settle() does not run before they have started.
    ASSERT_TRUE(server.waitForRequests(2, 10s));
    settle();
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests)
        EXPECT_TRUE(request.starts_with("GET /util/version.php?app=rqzb HTTP/1.1\r\n")) << request;
    EXPECT_TRUE(shown.empty());
}

TEST_F(AboutDlgTest, ANewerVersionIsAnnouncedAlsoAfterTheBoxHasClosed) {
    // Replaces the fixture's old version before the box is built. The box is gone by the time
    // settle() handles the reply, so the announcement cannot depend on it.
    server.route(kVersionPath, {200, {}, R"(<version version="99.0"/>)"});
    { AboutDlg dlg; }
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    settle();
    EXPECT_EQ(shown, std::vector<std::string>{"New version 99.0 is available!"});
}

TEST_F(AboutDlgTest, WithoutAProductCodeNothingIsAsked) {
    app.setProductCode("");
    { AboutDlg dlg; }
    // A request that had been started would have been completed here, so the empty list below is
    // no matter of timing.
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(shown.empty());
}

// Without windows, so that the application can end in the middle of the test.
TEST(AboutUpdateCheck, TheRequestEndsWithTheApplicationWhileTheServerHoldsItsReply) {
    kvtest::ScopedFakePainting painting;
    LoopbackHttpServer server;
    server.route(kVersionPath, {200, {}, R"(<version version="99.0"/>)", true, true});
    kvtest::UiTestApp testApp;
    testApp.app().writeProfileString(Application::UpdateSection, Application::UpdateHostKey,
                                     server.host());
    int shown = 0;
    SetInfoBoxHandler([&shown](const std::string&, const std::string&, WindowId__*) { ++shown; });
    { AboutDlg dlg; }
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    // The request has reached the server and its reply is held, so the shutdown has to break off a
    // transfer that is really under way.
    testApp.shutdown();
    // No request thread is left once the application is gone, though the reply never came.
    EXPECT_TRUE(HttpRequest::waitForWorkers(0ms));
    // Released after the check above, so the reply cannot have helped the worker to finish. The
    // handler refers to a local counter and is removed before that goes out of scope.
    server.release();
    SetInfoBoxHandler(nullptr);
    EXPECT_EQ(shown, 0);
}

} // namespace
