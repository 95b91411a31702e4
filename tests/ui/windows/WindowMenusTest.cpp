/*
 * Follows a main menu choice or a shortcut to the window command it runs. Both only post the
 * command to the application's queue, so the journal stays empty until the queue is drained, and
 * several tests close the window or remove the command in that gap. The fixture builds a File menu
 * of three commands, and the fake platform counts how often the native menu is built.
 */
#include "ui/app/AppOperations.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuChoice.h"
#include "ui/platform/PlatformServices.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

using kvtest::TestWindow;
using Lines = std::vector<std::string>;
using ui::ShortcutKey;

// The letters are lower case, whatever the case in the command's shortcut text. No command of the
// fixture has Ctrl+O, and Ctrl+Q is found only in the application menu.
constexpr ShortcutKey kCtrlS{ShortcutKey::Control, 's'};
constexpr ShortcutKey kCtrlC{ShortcutKey::Control, 'c'};
constexpr ShortcutKey kCtrlO{ShortcutKey::Control, 'o'};
constexpr ShortcutKey kCtrlQ{ShortcutKey::Control, 'q'};

class WindowMenusTest : public testing::Test {
protected:
    WindowMenusTest() {
        // Commands are registered with the window first, because the menu below refers to them by
        // number. The pointer to Save is kept for posting choices by hand.
        save = window.addCommand(1, "&Save", "Ctrl+S");
        window.addCommand(2, "&Copy", "Ctrl+C");
        window.addCommand(3, "Play", "Space");
        ui::Menu* file = window.addMenu("&File");
        file->addCommand(window, 1);
        file->addCommand(window, 2);
        file->addCommand(window, 3);
    }
    // Runs everything posted so far.
    void drain() {
        // Posts a marker and pumps until it has run. The queue keeps its order, so everything
        // posted earlier has run by then.
        bool reached = false;
        app.post([&reached] { reached = true; });
        kvtest::PumpUntil([&reached] { return reached; });
    }
    Lines take() {
        // Draining first makes the result include commands still in the queue. Tests that want to
        // see the state before that read the journal directly.
        drain();
        Lines lines = *journal;
        journal->clear();
        return lines;
    }

    kvtest::UiTestApp testApp;
    // This reference and the next point into testApp, which therefore has to be declared above
    // them.
    Application& app = testApp.app();
    kvtest::FakePlatform& platform = testApp.platform();
    kvtest::Journal journal = kvtest::NewJournal();
    TestWindow window{"w", journal};
    ui::Command* save = nullptr;
};

TEST_F(WindowMenusTest, TheFirstAddMenuMakesTheMainMenuAndEachAddsATopLevelMenu) {
    ui::Menu* main = window.mainMenu();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(window.menu(), main);
    EXPECT_EQ(main->window, &window);
    ui::Menu* help = window.addMenu("&Help");
    EXPECT_EQ(window.mainMenu(), main);
    ASSERT_EQ(main->items().size(), 2u);
    // File was added by the fixture and has index 0, so Help is at index 1.
    EXPECT_EQ(main->items()[1]->command(), help->command());
    EXPECT_EQ(help->command()->text, "&Help");
    EXPECT_NE(window.applicationMenu(), nullptr);

    TestWindow plain("p", journal);
    EXPECT_EQ(plain.mainMenu(), nullptr);
    EXPECT_EQ(plain.applicationMenu(), nullptr);
    // A window without any menu must accept the call as well.
    plain.populateMenu();
}

TEST_F(WindowMenusTest, TheMainMenuIsRebuiltOnFirstShowAndWhenTheWindowBecomesKey) {
    const int before = platform.menuBuilds;
    window.showWindow(true);
    // Compared with greater than, so a show may build the menu more than once.
    EXPECT_GT(platform.menuBuilds, before);
    const int shown = platform.menuBuilds;
    window.onNativeActivated();
    EXPECT_GT(platform.menuBuilds, shown);
}

TEST_F(WindowMenusTest, AMenuBarChoiceRunsFromTheQueueAfterTheMenuClosed) {
    ui::PostMenuChoice(*window.mainMenu(), save);
    // Nothing may run inside the call itself, since the menu would still be open then.
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(take(), Lines{"w command 1"});
}

TEST_F(WindowMenusTest, AChoiceRunsInsideTheNestedLoopOfAModalDialog) {
    window.showWindow(true);
    ui::PostMenuChoice(*window.mainMenu(), save);
    // The loop goes on while the condition is true and ends with the second entry. If a nested
    // loop held choices back, that entry would not arrive while it runs.
    AppRunModal([this] { return journal->size() < 2; });
    EXPECT_EQ(*journal, (Lines{"w init", "w command 1"}));
}

TEST_F(WindowMenusTest, AChoicePostedForAWindowClosedMeanwhileIsDropped) {
    window.showWindow(true);
    ui::PostMenuChoice(*window.mainMenu(), save);
    // Closes the window after the choice was posted and before it runs, so "w command 1" must be
    // missing below.
    window.closeWindow();
    EXPECT_EQ(take(), (Lines{"w init", "w close"}));
}

TEST_F(WindowMenusTest, AChoiceOfACommandTheMenuNoLongerShowsIsDropped) {
    ui::Menu* edit = window.addMenu("&Edit");
    ui::Command* owned = edit->addCommand("Owned");
    int runs = 0;
    window.connect(owned->triggered, [&runs] { ++runs; });
    ui::PostMenuChoice(*window.mainMenu(), owned);
    // Takes the command out of the menu while its choice is still queued. The choice has to look
    // for it again when it runs, and not rely on what it found when posted.
    edit->clear();
    drain();
    EXPECT_EQ(runs, 0);
}

TEST_F(WindowMenusTest, NoShortcutIsAnsweredWithoutAnActiveMainWindow) {
    // The window has not been shown yet. The second offer fails for another reason: a dialog is
    // active in front of the main window.
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlS, false));
    window.showWindow(true);
    TestWindow dialog("d", journal, ui::DialogWindow);
    dialog.showWindow(true);
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlS, false));
    EXPECT_EQ(take(), (Lines{"w init", "d init"}));
}

TEST_F(WindowMenusTest, AShortcutRebuildsTheMainMenuAndPostsTheEnabledCommand) {
    window.showWindow(true);
    take();
    const int before = platform.menuBuilds;
    // True means that the shortcut was taken and its command posted, not that the command has run.
    EXPECT_TRUE(ui::OfferMenuShortcut(kCtrlS, false));
    EXPECT_GT(platform.menuBuilds, before);
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(take(), Lines{"w command 1"});
    window.disableCommand(1);
    // A disabled command and a shortcut that no command has are both refused, which leaves the key
    // to others.
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlS, false));
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlO, false));
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowMenusTest, AFocusedControlOrTextFieldKeepsShortcutsAway) {
    window.showWindow(true);
    take();
    bool blocked = true;
    // The blocker captures the flag by reference, so changing the flag below takes effect without
    // setting a new blocker.
    window.setMenuShortcutBlocker([&blocked] { return blocked; });
    EXPECT_TRUE(window.menuShortcutsBlocked());
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlS, false));
    blocked = false;
    // A text field keeps Ctrl+C, not Ctrl+S.
    EXPECT_FALSE(ui::OfferMenuShortcut(kCtrlC, true));
    // The second argument says whether a text field has the focus. Save is still taken then, while
    // Copy is taken only without one.
    EXPECT_TRUE(ui::OfferMenuShortcut(kCtrlS, true));
    EXPECT_TRUE(ui::OfferMenuShortcut(kCtrlC, false));
    EXPECT_EQ(take(), (Lines{"w command 1", "w command 2"}));
}

TEST_F(WindowMenusTest, ABareSpaceInTheWindowIsOfferedToTheMainMenu) {
    window.showWindow(true);
    take();
    ui::Window_onKeyDown(&window, ' ', false);
    EXPECT_EQ(take(), Lines{"w command 3"});
    // With Shift held, the space is no longer the plain "Space" shortcut of Play.
    testApp.services().modifiers = ui::kModifierShift;
    ui::Window_onKeyDown(&window, ' ', false);
    testApp.services().modifiers = 0;
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowMenusTest, QuitIsReachableByItsShortcutThroughTheApplicationMenu) {
    window.showWindow(true);
    take();
    // The File menu has no such shortcut, so this finds the application menu that came with the
    // first addMenu.
    EXPECT_TRUE(ui::OfferMenuShortcut(kCtrlQ, false));
    // A terminate request asks the main windows to close.
    EXPECT_EQ(take(), Lines{"w close"});
}

} // namespace
