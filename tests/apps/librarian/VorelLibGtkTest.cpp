#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/LibCommand.h"
#include "apps/librarian/VorelLib.h"
#include "core/files/Files.h"
#include "support/ScratchFolder.h"
#include "support/gtk/GtkFileChoosers.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/PendingActs.h"
#include "support/gtk/ScenarioSteps.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The librarian's delegate without the program's dialogs and connection: its first window runs
// the test's scenario from the event queue, then closes, which ends the loop.
class ScenarioLibrarian : public AppDelegate {
public:
    explicit ScenarioLibrarian(std::function<void(VorelLib&)> scenario)
        : m_scenario(std::move(scenario)) {}
    bool appInit() override {
        installDevice();
        return true;
    }
    ui::Window* createWindow() override {
        auto* window = static_cast<VorelLib*>(AppDelegate::createWindow());
        Application::instance()->post([this, window] {
            // The scenario may have closed the window itself.
            const std::function<void()> close = window->guard([window] { window->closeWindow(); });
            m_scenario(*window);
            close();
        });
        return window;
    }

private:
    std::function<void(VorelLib&)> m_scenario;
};

class VorelLibGtkTest : public testing::Test {
protected:
    explicit VorelLibGtkTest(int watchdogMs = 30000) : testApp(watchdogMs) {}

    void run(std::function<void(VorelLib&)> scenario) {
        app.setDelegate(std::make_unique<ScenarioLibrarian>(std::move(scenario)));
        app.exec();
        ASSERT_FALSE(testApp.timedOut());
    }
    // The items the top-level menu at the index shows when it opens from the menu bar.
    Lines opened(VorelLib& window, int index, ui::Menu& menu) {
        EXPECT_TRUE(kvtest::SelectBarMenu(window, index));
        EXPECT_TRUE(testApp.runNestedUntil([&] { return kvtest::IsMenuShown(menu); }));
        Lines shown = kvtest::ShownMenuItems(menu);
        kvtest::DeactivateMenuBar(window);
        testApp.runNestedUntil([&] { return !kvtest::IsMenuShown(menu); });
        return shown;
    }
    static ui::Menu& topMenu(VorelLib& window, int index) {
        return static_cast<ui::Menu&>(*window.mainMenu()->items()[size_t(index)]);
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

TEST_F(VorelLibGtkTest, FileMenuShowsOneSeparatorForEachRun) {
    run([&](VorelLib& window) {
        const Lines shown = opened(window, 0, topMenu(window, 0));
        const Lines expected = {
            "New", "_Open...",     "_Save", "Save _As...",    "_Close",
            "-",   "Presets",      "-",     "Export for DAW", "Export as Text...",
            "-",   "Recent Files", "-",     "E_xit"};
        // Exit is the one quit entry: nothing follows it.
        EXPECT_EQ(shown, expected);
    });
}

// The sub-menu of the File menu with the title.
ui::Menu& FileSubMenu(VorelLib& window, const std::string& title) {
    auto& file = static_cast<ui::Menu&>(*window.mainMenu()->items().front());
    for (const auto& item : file.items())
        if (auto* sub = dynamic_cast<ui::Menu*>(item.get()); sub && sub->command()->text == title)
            return *sub;
    ADD_FAILURE() << "no sub-menu " << title;
    return file;
}

// With no recent file yet, and in a sound library (which has no DAW export), the sub-menus
// open with one entry that says they are empty and cannot be chosen.
TEST_F(VorelLibGtkTest, EmptySubMenusOfTheFileMenuSayTheyAreEmpty) {
    run([&](VorelLib& window) {
        window.newView(VorelLib::SoundLibrary);
        window.onIdle();
        opened(window, 0, topMenu(window, 0));
        for (const char* title : {"Recent Files", "Export for DAW"}) {
            ui::Menu& sub = FileSubMenu(window, title);
            EXPECT_EQ(kvtest::ShownMenuItems(sub), Lines{"(Empty)"}) << title;
            EXPECT_EQ(kvtest::ShownDisabledMenuItems(sub), Lines{"(Empty)"}) << title;
        }
    });
}

TEST_F(VorelLibGtkTest, HelpMenuShowsNoLeadingSeparatorsAndTakesAbout) {
    run([&](VorelLib& window) {
        const int help = int(window.mainMenu()->items().size()) - 1;
        const Lines shown = opened(window, help, topMenu(window, help));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "_Manual");
        EXPECT_EQ(shown.back(), "About KV Librarian");
    });
}

// A whole Save As with its chooser, given the time it needs on loaded cores.
class VorelLibGtkQuitTest : public VorelLibGtkTest {
protected:
    VorelLibGtkQuitTest() : VorelLibGtkTest(120000) {}
};

// A quit request (a signal, the session's end) while the Save As chooser of an untitled Sound
// Library with changes is open; the user then types a name and presses Save. The file is
// written, and the quit then closes the window without a question: nothing is left unsaved.
TEST_F(VorelLibGtkQuitTest, AQuitWhileTheSaveAsChooserIsOpenWritesTheChosenFileFirst) {
    ASSERT_TRUE(kvtest::HasXTest());
    ScratchFolder folder;
    const std::string chosen = folder / "chosen.slibkv";
    kvtest::PendingActs acts;
    Lines asked;
    bool closed = false;
    run([&](VorelLib& window) {
        const std::weak_ptr<char> alive = window.lifeToken();
        window.newView(VorelLib::SoundLibrary);
        window.setDocumentModified(true);
        // The chooser starts in the scratch folder.
        app.writeFileDialogPath("", folder.path());
        // A question, should the quit ask one, is cancelled, which ends the quit.
        const auto box = [] {
            return dynamic_cast<ui::MessageDlg*>(
                ui::getWindow(Application::instance()->activeDialogId()));
        };
        acts.once([box] { return box() != nullptr; },
                  [box, &asked] {
                      asked.push_back(box()->heading);
                      box()->endDialog(ui::ModalCancel);
                  });
        acts.once(kvtest::FileChooserReady, [&] {
            AppShouldTerminate();
            // The user types the name into the chooser's name field and presses Save.
            const std::optional<ui::Point> field = kvtest::FileChooserNameFieldCentre();
            if (!field) {
                ADD_FAILURE() << "no name field";
                return kvtest::AnswerFileChooser(false);
            }
            kvtest::FocusWindow(kvtest::FileChooserXid());
            kvtest::ClickAt(*field);
            kvtest::PressKey(XK_a, XK_Control_L);
            kvtest::TypeText("chosen.slibkv");
            acts.once([&] { return kvtest::FileChooserPath() == chosen; },
                      [] {
                          if (const auto save = kvtest::FileChooserButtonCentre(true))
                              kvtest::ClickAt(*save);
                      });
        });
        // Save As from the File menu, as the user chooses it.
        ui::Menu& file = topMenu(window, 0);
        const auto& items = file.items();
        const auto saveAs = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item->command() == window.command(CmdSaveAs);
        });
        ASSERT_NE(saveAs, items.end());
        // The window is shown and active, as the user sees it, before the menu is clicked.
        kvtest::FocusWindow(kvtest::XidOf(window.windowId()));
        ASSERT_TRUE(testApp.runNestedUntil([&] { return window.isWindowActivated(); }));
        kvtest::GtkTestApp::settleDisplay();
        ASSERT_TRUE(kvtest::SelectBarMenu(window, 0));
        ASSERT_TRUE(testApp.runNestedUntil([&] { return kvtest::IsMenuShown(file); }));
        ASSERT_TRUE(kvtest::PointAtMenuItem(file, int(saveAs - items.begin())));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        testApp.runNestedUntil(
            [&] { return alive.expired() || (!asked.empty() && FileExists(chosen)); });
        closed = alive.expired();
    });
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_TRUE(FileExists(chosen));
    EXPECT_TRUE(closed) << "the quit closes the saved window";
}

} // namespace
