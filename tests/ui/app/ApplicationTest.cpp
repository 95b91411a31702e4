/*
 * Runs the application's life on a fake platform: launch through a delegate, the event loop,
 * closing of windows, quitting with dialogs open, posted commands and the splash. Windows, dialogs
 * and delegates write what happens to them into one shared journal, and the tests compare its
 * lines, so the order of events is checked as well as the outcome. Work that must happen inside a
 * loop is posted before that loop is entered by exec or a dialog's modal run. Tests without exec
 * drive the queue themselves with PumpOnce or PumpUntil.
 */
#include "ui/app/Application.h"
#include "ui/app/AppOperations.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/dialogs/Dialog.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/dialogs/JournalDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using kvtest::Journal;
using kvtest::JournalDialog;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

// A delegate that journals its hooks; its window closes itself from a posted function once
// the loop runs, unless the test keeps it open.
class JournalDelegate : public ApplicationDelegate {
public:
    // initOk is what appInit answers; without makeWindow, createWindow gives null. These are the
    // two ways a launch can end without a window.
    JournalDelegate(Journal journal, bool initOk, bool makeWindow = true)
        : m_journal(std::move(journal)), m_initOk(initOk), m_makeWindow(makeWindow) {}

    bool appInit() override {
        m_journal->push_back("appInit");
        return m_initOk;
    }
    ui::Window* createWindow() override {
        m_journal->push_back("createWindow");
        if (!m_makeWindow)
            return nullptr;
        // The window is handed over as a raw pointer and not deleted here; the line "main deleted"
        // in the journal shows that it goes after closing.
        auto* window = new TestWindow("main", m_journal);
        // The function only queues the close, so the window is returned and launched before it
        // runs.
        Application::instance()->post([window] { window->closeWindow(); });
        return window;
    }
    void appShutdown() override { m_journal->push_back("appShutdown"); }

private:
    Journal m_journal;
    bool m_initOk;
    bool m_makeWindow;
};

// The journal is destroyed before the application, being declared after it, but windows and the
// delegate hold shares of their own and can still write into it while the application goes down.
class ApplicationTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    kvtest::FakePlatform& platform = testApp.platform();
    Journal journal = kvtest::NewJournal();
};

TEST(ApplicationLifetime, StartsThePlatformFirstAndStopsItsPollsLast) {
    std::shared_ptr<Lines> platformJournal;
    {
        kvtest::UiTestApp testApp;
        // Taking a share of the platform's journal keeps it readable after the block has destroyed
        // the platform, where the line "shutdown" is checked.
        platformJournal = testApp.platform().journal;
        EXPECT_EQ(*platformJournal, Lines{"init"});
        EXPECT_EQ(Application::instance(), &testApp.app());
        EXPECT_EQ(CoreApp::instance(), &testApp.app());
    }
    EXPECT_EQ(*platformJournal, (Lines{"init", "shutdown"}));
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST_F(ApplicationTest, ExecLaunchesTheDelegateAndShutsDownAfterTheLastWindowIsDeleted) {
    app.setDelegate(std::make_unique<JournalDelegate>(journal, true));
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    // The window is deleted before appShutdown runs, so a delegate can count on its main window
    // being gone by then.
    EXPECT_EQ(*journal, (Lines{"appInit", "createWindow", "main init", "main close", "main deleted",
                               "appShutdown"}));
    EXPECT_TRUE(app.mainWindows().empty());
}

TEST_F(ApplicationTest, AFailedAppInitEndsTheLoopBeforeAnyWindow) {
    app.setDelegate(std::make_unique<JournalDelegate>(journal, false));
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    // createWindow is not asked after a failed appInit, but appShutdown still runs and must cope
    // with a start that was not completed.
    EXPECT_EQ(*journal, (Lines{"appInit", "appShutdown"}));
}

TEST_F(ApplicationTest, ADelegateWithoutAWindowEndsTheLoop) {
    app.setDelegate(std::make_unique<JournalDelegate>(journal, true, false));
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    EXPECT_EQ(*journal, (Lines{"appInit", "createWindow", "appShutdown"}));
}

TEST_F(ApplicationTest, ExecWithoutADelegateRunsUntilTheLastMainWindowCloses) {
    auto* window = new TestWindow("main", journal);
    // The window comes from new and no delegate looks after it, so it has to delete itself once
    // closed; the last journal line depends on this.
    window->setAutoDelete();
    window->showWindow(true);
    app.post([window] { window->closeWindow(); });
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    EXPECT_EQ(journal->back(), "main deleted");
}

TEST_F(ApplicationTest, QuitLetsEveryMainWindowDecideAndEndsWithTheLast) {
    auto* first = new TestWindow("first", journal);
    auto* second = new TestWindow("second", journal);
    for (TestWindow* w : {first, second}) {
        w->setAutoDelete();
        w->showWindow(true);
    }
    second->allowClose = false;
    app.post([&] {
        // The first quit closes one window and is refused by the other, so only second is left in
        // the list and the loop goes on.
        app.quit();
        EXPECT_EQ(app.mainWindows(), std::vector<ui::Window*>{second});
        second->allowClose = true;
        // Only second is asked this time: the journal has a single "first close". Both deletions
        // come after this function has returned, so a closed window's pointer is still valid
        // within it.
        app.quit();
    });
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    EXPECT_EQ(*journal, (Lines{"first init", "second init", "first close", "second close refused",
                               "second close", "first deleted", "second deleted"}));
}

// A quit asked for by the system (a signal, the session's end) while boxes are open: they end as
// if cancelled, innermost first, and once their loops have returned the normal quit follows, in
// which each window decides.
TEST_F(ApplicationTest, ATerminateRequestEndsTheRunningDialogsAndThenQuitsAsUsual) {
    for (const bool mainCloses : {true, false}) {
        SCOPED_TRACE(mainCloses);
        journal->clear();
        auto* main = new TestWindow("main", journal);
        main->setAutoDelete();
        main->showWindow(true);
        main->allowClose = mainCloses;
        // The dialogs live on the stack of posted functions, which do not return until doModal
        // does. Each inner step is posted just before doModal, so it runs in the loop of the
        // dialog around it: the request arrives with outer and inner both open.
        app.post([&] {
            ui::Dialog outer("Outer", main->windowId());
            app.post([&] {
                ui::Dialog inner("Inner", outer.windowId());
                app.post([] { AppShouldTerminate(); });
                // Cancel is 2, so a dialog ended by the request is journaled as "inner 2", just as
                // if the user had cancelled it.
                journal->push_back("inner " + std::to_string(inner.doModal()));
            });
            journal->push_back("outer " + std::to_string(outer.doModal()));
        });
        const std::string asked = mainCloses ? "main close" : "main close refused";
        // There is no exec here: pumping the queue runs the posted functions and the loops nested
        // in them. The wait is for the main window's answer, the last step that both passes share.
        ASSERT_TRUE(kvtest::PumpUntil(
            [&] { return std::find(journal->begin(), journal->end(), asked) != journal->end(); },
            kvtest::kAnswerMs));
        // Only the lines up to that answer are compared, since "main deleted" may already follow
        // it in the pass where the window closes.
        EXPECT_EQ(Lines(journal->begin(), std::find(journal->begin(), journal->end(), asked) + 1),
                  (Lines{"main init", "inner 2", "outer 2", asked}));
        // A window that refused stays until it is closed; one that closed is gone.
        if (!mainCloses) {
            main->allowClose = true;
            main->closeWindow();
        }
        EXPECT_TRUE(kvtest::PumpUntil([&] { return journal->back() == "main deleted"; },
                                      kvtest::kAnswerMs));
    }
}

// A dialog of the system's own (a file chooser) cannot be ended from here: the quit waits for it.
TEST_F(ApplicationTest, ATerminateRequestWaitsForADialogItCannotEnd) {
    TestWindow main("main", journal);
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    main.showWindow(true);
    // The application is told only the id, and no ui::Dialog stands behind it that could be
    // cancelled. It counts as an open dialog until popDialog.
    app.pushDialog(dialog.windowId());
    AppShouldTerminate();
    kvtest::PumpOnce();
    EXPECT_FALSE(main.isDismissed());
    // The request is not repeated: the quit held back earlier goes on by itself once the stack is
    // empty.
    app.popDialog();
    EXPECT_TRUE(kvtest::PumpUntil([&] { return main.isDismissed(); }, kvtest::kAnswerMs));
}

// Each dialog ends through its own done with Cancel, so that what its Cancel puts back is put
// back; a box its Cancel opens meanwhile is ended the same way, and the dialog under way is not
// asked a second time.
TEST_F(ApplicationTest, ATerminateRequestEndsEachDialogThroughItsOwnCancel) {
    auto* main = new TestWindow("main", journal);
    main->setAutoDelete();
    main->showWindow(true);
    app.post([&] {
        JournalDialog outer("outer", journal, main->windowId());
        // Runs in the middle of outer's done and opens a further modal box there, so the request
        // meets a dialog that was not yet open when it arrived. Returning true lets outer end.
        outer.onDone = [&](int) {
            JournalDialog("box", journal, outer.windowId()).run();
            return true;
        };
        app.post([&] {
            JournalDialog inner("inner", journal, outer.windowId());
            app.post([] { AppShouldTerminate(); });
            inner.run();
        });
        outer.run();
    });
    ASSERT_TRUE(
        kvtest::PumpUntil([&] { return journal->back() == "main deleted"; }, kvtest::kAnswerMs));
    // All the done lines come before "inner 2" because the box's loop runs on top of the other
    // two, and they can return only after it, innermost first. A single "outer done 2" shows that
    // outer was not asked again while its box was up.
    EXPECT_EQ(*journal, (Lines{"main init", "inner done 2", "outer done 2", "box done 2", "box 2",
                               "inner 2", "outer 2", "main close", "main deleted"}));
}

// A dialog whose done refuses Cancel (a progress sheet asks its run to stop and stays until the
// run has ended) keeps the quit waiting; once it has gone, the windows are asked as usual.
TEST_F(ApplicationTest, ATerminateRequestWaitsForADialogThatRefusesItsCancel) {
    TestWindow main("main", journal);
    main.showWindow(true);
    JournalDialog sheet("sheet", journal, main.windowId());
    // The sheet's done is still called and journaled, but its refusal leaves the sheet open.
    sheet.accept = false;
    // beginModal returns at once, unlike doModal, so the test itself can go on to send the request
    // and pump.
    sheet.beginModal({});
    AppShouldTerminate();
    kvtest::PumpOnce();
    EXPECT_EQ(*journal, (Lines{"main init", "sheet done 2"}));
    EXPECT_FALSE(main.isDismissed());
    // The sheet ends with OK rather than Cancel, and the waiting quit follows all the same: it
    // matters that the dialog is gone, not how it ended.
    sheet.endModal(ui::ModalOk);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return main.isDismissed(); }, kvtest::kAnswerMs));
    EXPECT_EQ(journal->back(), "main close");
}

TEST_F(ApplicationTest, TheCloseButtonOfAnotherWindowIsRefusedWhileAModalDialogIsUp) {
    TestWindow main("main", journal);
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    main.showWindow(true);
    dialog.showWindow(true);
    // Pushing the id is what makes the dialog modal for the application; showing it is not enough.
    // From here on a click on main's close button does nothing, while the dialog's own still
    // works.
    app.pushDialog(dialog.windowId());
    platform.backend(main).clickClose();
    EXPECT_FALSE(main.isDismissed());
    platform.backend(dialog).clickClose();
    EXPECT_TRUE(dialog.isDismissed());
}

TEST_F(ApplicationTest, TheLastMainWindowEndsTheLoopWhileOtherWindowsStayOpen) {
    auto* first = new TestWindow("first", journal);
    auto* second = new TestWindow("second", journal);
    // The dialog and the popup live on the stack and are not set to delete themselves, so they can
    // still be looked at after the loop has ended.
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    TestWindow popup("popup", journal, ui::PopupWindowType);
    for (ui::Window* w : std::vector<ui::Window*>{first, second, &dialog, &popup})
        w->showWindow(true);
    first->setAutoDelete();
    second->setAutoDelete();
    app.post([&] {
        first->closeWindow();
        dialog.closeWindow();
        popup.closeWindow();
        // Three of the four windows are closed by now, but second is still a main window, so the
        // loop has to be running.
        EXPECT_TRUE(platform.loopRunning());
        second->closeWindow();
    });
    app.exec();
    EXPECT_FALSE(platform.loopTimedOut);
    // Closing takes the dialog out of the list but leaves the popup in it, merely hidden.
    EXPECT_EQ(app.windows(), std::vector<ui::Window*>{&popup});
    EXPECT_FALSE(popup.isWindowVisible());
}

TEST_F(ApplicationTest, TheDialogStackAnswersItsInnermostDialog) {
    // Made-up ids that belong to no window; the test only compares them.
    auto* a = reinterpret_cast<WindowId__*>(0x10);
    auto* b = reinterpret_cast<WindowId__*>(0x20);
    EXPECT_EQ(app.activeDialogId(), nullptr);
    app.pushDialog(a);
    app.pushDialog(b);
    EXPECT_EQ(app.activeDialogId(), b);
    app.popDialog();
    EXPECT_EQ(app.activeDialogId(), a);
    app.popDialog();
    // One pop more than there were pushes: on an empty stack it does nothing, and the active id
    // stays null.
    app.popDialog();
    EXPECT_EQ(app.activeDialogId(), nullptr);
}

TEST_F(ApplicationTest, CurrentMainWindowIsTheActiveElseTheFirstElseNone) {
    EXPECT_EQ(app.currentMainWindow(), nullptr);
    TestWindow first("first", journal);
    TestWindow second("second", journal);
    // A window counts as a main window from its construction; neither of the two has been shown
    // here.
    EXPECT_EQ(app.currentMainWindow(), &first);
    second.activateWindow();
    EXPECT_EQ(app.activeMainWindow(), &second);
    EXPECT_EQ(app.currentMainWindow(), &second);
    // The list keeps the order of creation, and activating second does not move it to the front.
    EXPECT_EQ(app.mainWindows(), (std::vector<ui::Window*>{&first, &second}));
}

TEST_F(ApplicationTest, PostedCommandsRunOnTheNextPollAndAreDroppedForADeadWindow) {
    auto kept = std::make_unique<TestWindow>("kept", journal);
    auto gone = std::make_unique<TestWindow>("gone", journal);
    app.postCommand(kept.get(), 7);
    app.postCommand(gone.get(), 8);
    EXPECT_TRUE(journal->empty());
    // Deleted between the post and the poll, so command 8 finds no window and is dropped, while
    // command 7 still arrives.
    gone.reset();
    kvtest::PumpOnce();
    EXPECT_EQ(*journal, (Lines{"gone deleted", "kept command 7"}));
}

TEST_F(ApplicationTest, ColourChangesReachEveryWindowOnTheNextPoll) {
    TestWindow main("main", journal);
    TestWindow dialog("dialog", journal, ui::DialogWindow);
    // Only queues the notice. Neither window has been shown, so the journal stays empty until the
    // poll, which then tells main before dialog, in their order of creation.
    AppColorsChanged();
    EXPECT_TRUE(journal->empty());
    kvtest::PumpOnce();
    EXPECT_EQ(*journal, (Lines{"main colours", "dialog colours"}));
    EXPECT_EQ(platform.backend(main).invalidations, 1);
}

TEST_F(ApplicationTest, ASecondSplashDeletesTheFirstBeforeItIsKept) {
    app.showSplash(std::make_unique<TestWindow>("one", journal, ui::SplashWindow));
    auto second = std::make_unique<TestWindow>("two", journal, ui::SplashWindow);
    // showSplash takes the window over and leaves the unique_ptr empty, so the plain pointer is
    // kept for the comparison below.
    ui::Window* two = second.get();
    app.showSplash(std::move(second));
    EXPECT_EQ(*journal, Lines{"one deleted"});
    EXPECT_EQ(app.splash(), two);
    EXPECT_EQ(platform.dispatches, 4);
    app.closeSplash();
    EXPECT_EQ(app.splash(), nullptr);
}

TEST_F(ApplicationTest, TheSplashClosesAfterTheMainWindowIsShown) {
    app.showSplash(std::make_unique<TestWindow>("splash", journal, ui::SplashWindow));
    TestWindow main("main", journal);
    main.showWindow(true);
    // Showing the main window does not take the splash away on the spot; that happens only when
    // the queue is pumped.
    EXPECT_NE(app.splash(), nullptr);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return app.splash() == nullptr; }));
}

} // namespace
