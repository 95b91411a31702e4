/*
 * Checks how a window handles its commands, idle tick, showing and closing. The test windows write
 * what happens to them into one shared journal, and the tests compare its lines, their order or
 * their number. Posted work waits until a test pumps the queue or runs the loop, which lets a test
 * look at the state between a request and its effect.
 */
#include "ui/commands/Command.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

using kvtest::TestWindow;
using Lines = std::vector<std::string>;

// Counts its idle ticks.
struct IdleWindow : TestWindow {
    using TestWindow::TestWindow;
    void onIdle() override { ++ticks; }
    int ticks = 0;
};

class WindowCommandsTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    // Declared before the window, which is given it on construction and so can still write to it
    // while being destroyed.
    kvtest::Journal journal = kvtest::NewJournal();
    TestWindow window{"w", journal};
};

TEST_F(WindowCommandsTest, ATriggeredCommandReachesOnCommandWithItsId) {
    ui::Command* open = window.addCommand(3, "&Open", "Ctrl+O", "open");
    EXPECT_EQ(window.command(3), open);
    EXPECT_EQ(open->shortcut, "Ctrl+O");
    EXPECT_EQ(window.command(4), nullptr);
    open->triggered();
    // Nothing was pumped, so the line shows that the signal reaches onCommand within the
    // triggered() call.
    EXPECT_EQ(*journal, Lines{"w command 3"});
}

TEST_F(WindowCommandsTest, AddingUnderAnIdInUseReplacesTheCommand) {
    window.addCommand(3, "Old");
    ui::Command* replacement = window.addCommand(3, "New");
    EXPECT_EQ(window.command(3)->text, "New");
    replacement->triggered();
    // A single line: the replaced command leaves no second connection that would run onCommand
    // twice.
    EXPECT_EQ(*journal, Lines{"w command 3"});
}

TEST_F(WindowCommandsTest, StatesChangeOnlyWhenTheyDifferAndRangesSkipMissingIds) {
    for (int id : {3, 4, 6})
        window.addCommand(id, "c");
    int changes = 0;
    for (int id : {3, 4, 6})
        window.command(id)->changed.connect([&changes] { ++changes; });
    // Commands start enabled, so this sets the state they already have and emits nothing.
    window.enableCommand(3, true);
    EXPECT_EQ(changes, 0);
    // A range whose first id is above its last is empty, not reversed: 3 and 4 stay enabled.
    window.enableCommands(5, 3, false);
    EXPECT_EQ(changes, 0);
    // Id 5 has no command and is passed over; 3, 4 and 6 each emit one change.
    window.enableCommands(3, 6, false);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(window.command(4)->enabled);
    // The flag says whether to disable, so false enables 4 again: the fourth change. Hiding 6 is
    // the fifth, and showing 3 and 4, which are visible already, adds none.
    window.disableCommand(4, false);
    window.hideCommand(6);
    window.showCommands(3, 4, true);
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(window.command(4)->enabled);
    EXPECT_FALSE(window.command(6)->visible);
}

TEST_F(WindowCommandsTest, TheIdleTickRunsAtOnceThenPeriodicallyUntilStopped) {
    IdleWindow idle("idle", journal);
    idle.startIdle(1);
    EXPECT_EQ(idle.ticks, 1);
    // The first tick came from startIdle itself, so reaching three takes two more from the timer.
    EXPECT_TRUE(kvtest::PumpUntil([&idle] { return idle.ticks >= 3; }));
    idle.stopIdle();
    const int stopped = idle.ticks;
    kvtest::PumpFor(5);
    EXPECT_EQ(idle.ticks, stopped);
}

TEST_F(WindowCommandsTest, AClosedWindowHasNoIdleTickAndNoCommandConnections) {
    IdleWindow idle("idle", journal);
    ui::Command* command = idle.addCommand(1, "c");
    idle.startIdle(1);
    idle.showWindow(true);
    idle.closeWindow();
    // The window is closed but not destroyed, so the command can still be triggered; with its
    // connection gone, "idle close" stays the last journal line.
    command->triggered();
    kvtest::PumpFor(5);
    EXPECT_EQ(idle.ticks, 1);
    EXPECT_EQ(journal->back(), "idle close");
}

TEST_F(WindowCommandsTest, CommandsPostedForAWindowThatDiesAreCancelled) {
    auto* doomed = new TestWindow("doomed", journal);
    app.postCommand(doomed, 7);
    delete doomed;
    // The command was still queued when its window died; a pump that delivered it would call into
    // a deleted object.
    kvtest::PumpOnce();
    EXPECT_EQ(*journal, Lines{"doomed deleted"});
}

TEST_F(WindowCommandsTest, AnAutoDeleteWindowIsDeletedOnceByItsPostedDeletion) {
    auto* self = new TestWindow("self", journal);
    self->setAutoDelete();
    self->showWindow(true);
    // Closing, dismissing and the native window's end all come in a row here. The deletion is
    // posted, not done at once, so the object is still there for the later calls.
    self->closeWindow();
    self->dismissWindow();
    self->onNativeDestroyed();
    EXPECT_EQ(journal->back(), "self close");
    kvtest::PumpOnce();
    // The second pump would run a deletion that had been posted twice.
    kvtest::PumpOnce();
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "self deleted"), 1);
}

TEST_F(WindowCommandsTest, APopUpIsNotShownAgainWithin50MsOfItsLastShowOrHide) {
    TestWindow popup("p", journal, ui::PopupWindowType);
    popup.showWindow(true);
    EXPECT_EQ(app.popup(), &popup);
    popup.showWindow(false);
    EXPECT_EQ(app.popup(), nullptr);
    // Comes right after the hide, well inside the 50 ms, so the call is refused and the popup is
    // not registered with the application either.
    popup.showWindow(true);
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_EQ(app.popup(), nullptr);
    // Later than that it shows.
    popup.priv().lastShow -= std::chrono::seconds(1);
    // Setting the recorded time back by a second stands in for waiting: 1000 ms is past the limit
    // of 50.
    popup.showWindow(true);
    EXPECT_TRUE(popup.isWindowVisible());
    EXPECT_EQ(app.popup(), &popup);
}

TEST_F(WindowCommandsTest, ShowingEmitsTheVisibilitySignalWithItsArgument) {
    std::vector<bool> seen;
    window.visibilitySignal.connect([&seen](bool v) { seen.push_back(v); });
    window.showWindow(true);
    window.showWindow(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WindowCommandsTest, ClosingTheLastMainWindowStopsTheLoopWhateverElseIsOpen) {
    kvtest::TestWindow second("second", journal);
    kvtest::TestWindow dialog("dialog", journal, ui::DialogWindow);
    kvtest::TestWindow popup("popup", journal, ui::PopupWindowType);
    for (ui::Window* w : std::vector<ui::Window*>{&window, &second, &dialog, &popup})
        w->showWindow(true);
    // Posted before the loop starts because runLoop() does not return until the loop ends.
    app.post([&] {
        second.closeWindow();
        dialog.closeWindow();
        // Runs after second and dialog have closed, when window is the one main window left;
        // "running" in the journal shows that those closings did not stop the loop.
        app.post([&] {
            journal->push_back(testApp.platform().loopRunning() ? "running" : "stopped");
            window.closeWindow();
        });
    });
    testApp.platform().runLoop();
    // Tells a loop ended by the closing from one that ran into its time limit.
    EXPECT_FALSE(testApp.platform().loopTimedOut);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "running"), 1);
    EXPECT_TRUE(popup.isWindowVisible());
    EXPECT_TRUE(app.mainWindows().empty());
}

} // namespace
