/*
 * Checks a window's life on the fake platform: registration with the application, first show,
 * close, refusal, dismissal and deletion. The test windows write their steps to a journal, so the
 * tests can compare the order of events as well as the final state. Deletion of an auto-delete
 * window needs a pump of the queue after the close; the other effects are visible as soon as the
 * call returns.
 */
#include "ui/windows/Window.h"
#include "ui/windows/CurrentWindow.h"

#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using kvtest::Journal;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class WindowTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    kvtest::FakePlatform& platform = testApp.platform();
    Journal journal = kvtest::NewJournal();
};

TEST(WindowWithoutApplication, CannotBeBuilt) {
    EXPECT_THROW(ui::Window window, std::logic_error);
}

TEST_F(WindowTest, NormalWindowsAreMainWindowsAndOtherKindsAreNot) {
    TestWindow main("main", journal);
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    TestWindow popup("popup", journal, ui::PopupWindowType);
    EXPECT_EQ(app.windows(), (std::vector<ui::Window*>{&main, &dialog, &popup}));
    EXPECT_EQ(app.mainWindows(), std::vector<ui::Window*>{&main});
    EXPECT_EQ(dialog.windowType(), ui::DialogWindow);
}

TEST_F(WindowTest, ShowingAgainDoesNotInitialiseAgain) {
    TestWindow window("w", journal);
    window.showWindow(true);
    window.showWindow(false);
    EXPECT_FALSE(window.isWindowVisible());
    window.showWindow(true);
    EXPECT_TRUE(window.isWindowVisible());
    EXPECT_TRUE(window.isWindowActivated());
    // Two shows and a hide leave a single init entry: initialisation belongs to the first show.
    EXPECT_EQ(*journal, Lines{"w init"});
}

TEST_F(WindowTest, ACloseBeforeTheFirstShowOrARefusedCloseLeavesTheWindow) {
    TestWindow window("w", journal);
    // Nothing has been shown yet, so this close is ignored and leaves no journal entry either.
    window.closeWindow();
    EXPECT_FALSE(window.isDismissed());
    window.showWindow(true);
    window.allowClose = false;
    // The close comes from the native side here, and allowClose = false still stops it.
    platform.backend(window).clickClose();
    EXPECT_FALSE(window.isDismissed());
    EXPECT_TRUE(window.isWindowVisible());
    EXPECT_EQ(*journal, (Lines{"w init", "w close refused"}));
}

TEST_F(WindowTest, AnAutoDeleteWindowIsDeletedByAPostedFunctionAfterItsClose) {
    auto* window = new TestWindow("w", journal);
    window->setAutoDelete();
    window->showWindow(true);
    // The close takes the window off the application's list at once, but the object lives until
    // the pump. This lets code further up the call stack finish with it. The pointer must not be
    // used after PumpOnce().
    window->closeWindow();
    EXPECT_EQ(journal->back(), "w close");
    EXPECT_TRUE(app.windows().empty());
    kvtest::PumpOnce();
    EXPECT_EQ(journal->back(), "w deleted");
}

TEST_F(WindowTest, APopUpIsOnlyHiddenByAClose) {
    TestWindow popup("p", journal, ui::PopupWindowType);
    popup.showWindow(true);
    // Unlike a normal window, a closed pop-up stays registered and is not dismissed.
    popup.closeWindow();
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_FALSE(popup.isDismissed());
    EXPECT_EQ(app.windows(), std::vector<ui::Window*>{&popup});
}

TEST_F(WindowTest, ANativeWindowDestroyedFromOutsideDismissesItsWindow) {
    TestWindow window("w", journal);
    window.onNativeDestroyed();
    EXPECT_TRUE(window.isDismissed());
    EXPECT_TRUE(app.mainWindows().empty());
}

TEST_F(WindowTest, TitleAndClientSizeReachTheNativeWindow) {
    TestWindow window("w", journal);
    window.setWindowTitle("KV Librarian");
    window.setClientSize({640, 480});
    EXPECT_EQ(window.windowTitle(), "KV Librarian");
    EXPECT_EQ(platform.backend(window).clientSize(), (ui::Size{640, 480}));
}

TEST_F(WindowTest, TheCurrentWindowIdIsTheActiveElseTheFirstMainElseNull) {
    EXPECT_EQ(GetCurrentWindowId(), nullptr);
    EXPECT_EQ(GetCurrentMainWindowId(), nullptr);
    TestWindow main("main", journal);
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    // No window is active yet, so the id falls back to the first main window. Once the dialog is
    // activated it becomes the current window, while the current main window stays the same.
    EXPECT_EQ(GetCurrentWindowId(), main.windowId());
    dialog.activateWindow();
    EXPECT_EQ(GetCurrentWindowId(), dialog.windowId());
    EXPECT_EQ(GetCurrentMainWindowId(), main.windowId());
}

} // namespace
