/*
 * Runs progress work on a worker thread without a window and checks what the dialog object and the
 * done function report afterwards. The fixture catches the dialog through the show handler, starts
 * the work, and pumps the event queue until done has been called on the main thread. The tests
 * then end a run in different ways: by its last step, by explicit completion, by abort, by a plain
 * return and by cancel. The results are read from the dialog and from fields the done function
 * fills in.
 */
#include "midi/services/Progress.h"
#include "midi/services/DeviceServices.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using kvtest::PumpUntil;
using Lines = std::vector<std::string>;

// Runs progress work as the programs do, headless, and keeps the dialog the runner shows.
class ProgressRun : public testing::Test {
protected:
    ProgressRun() {
        SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) { dlg = shown; });
    }
    // The last run's worker leaves the application alone before it goes.
    ~ProgressRun() override {
        // The handler captures this fixture, so it is taken out before the fixture's fields go.
        SetProgressShowHandler({});
        if (dlg)
            kvtest::WaitUntil([this] { return !dlg->isRunning(); });
    }

    void start(int steps, ProgressFunction work, const std::string& title = "Receive") {
        RunProgress(
            title, steps, std::move(work),
            [this](ProgressDlg& d) {
                // Taken down inside the callback, because only here can it be seen that the run
                // was already closed when done ran.
                doneSawClosed = d.isClosed() && d.count == 0;
                doneResult = d.value;
                doneOnMain = CoreApp::instance()->isMainThread();
                // Counted rather than flagged, so that a second call of done shows up as 2.
                ++doneCount;
            },
            "Nothing found...");
    }
    // Pumps until the run's done function has run.
    bool finished() {
        // The count is not reset, so a second run in the same test would be taken as finished at
        // once.
        return PumpUntil([this] { return doneCount > 0; });
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its own checks.
    void run(int steps, ProgressFunction work, const std::string& title = "Receive") {
        start(steps, std::move(work), title);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(finished());
    }

    // Declared first, so that it is built before the dialog pointer and destroyed after it.
    kvtest::TestApp app;
    std::shared_ptr<ProgressDlg> dlg;
    int doneCount = 0;
    bool doneSawClosed = false;
    bool doneOnMain = false;
    Variant doneResult;
};

TEST_F(ProgressRun, LastStepCompletesWithTheCompletionTextAndDoneRunsOnTheMainThreadAfterClosing) {
    std::thread::id worker;
    run(3, [&](ProgressDlg& d) {
        worker = std::this_thread::get_id();
        d.value = 7;
        d.message("almost");
        d.step("one");
        d.step("");
        d.step("three");
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(dlg->title(), "Receive");
    // Steps still queued collapse to the newest; the last one's message gives way to the
    // completion text.
    EXPECT_EQ(dlg->messages().front(), "Receive...");
    EXPECT_EQ(dlg->messages().back(), "Nothing found...");
    // Three steps fill the bar of three, the one with an empty text included; the plain message
    // moves nothing.
    EXPECT_EQ(dlg->pos, 3);
    EXPECT_TRUE(dlg->isCompleted());
    EXPECT_TRUE(doneSawClosed);
    EXPECT_TRUE(doneOnMain);
    EXPECT_EQ(doneResult, Variant(7));
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, ATitleEndingInDotsStartsTheMessageLineUnchanged) {
    run(
        1, [](ProgressDlg& d) { d.complete("Found it!"); }, "Search...");
    // "Receive" gets dots added for its first line, while this title already has them and gets no
    // more.
    EXPECT_EQ(dlg->messages(), (Lines{"Search...", "Found it!"}));
}

TEST_F(ProgressRun, ExplicitCompletionFillsTheBarAndLaterReportsChangeNothing) {
    run(5, [](ProgressDlg& d) {
        d.complete("Found it!");
        d.step("late");
        d.complete("Other");
        d.abort("Too late");
    });
    EXPECT_EQ(dlg->label(), "Found it!");
    // Completion jumps from 0 to all 5 steps; the step, completion and abort after it change
    // neither bar nor text.
    EXPECT_EQ(dlg->pos, 5);
    EXPECT_EQ(dlg->messages(), (Lines{"Receive...", "Found it!"}));
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, AbortKeepsTheBarAndShowsItsTextAndDoneStillRuns) {
    run(4, [](ProgressDlg& d) {
        d.step("one");
        d.abort("Receive timeout!");
    });
    EXPECT_EQ(dlg->label(), "Receive timeout!");
    EXPECT_FALSE(dlg->isCompleted());
    // One step of four was made, and the abort leaves the bar there instead of filling it.
    EXPECT_EQ(dlg->pos, 1);
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, WorkThatReturnsWithoutEndingItsRunStillClosesIt) {
    run(4, [](ProgressDlg& d) { d.step("one"); });
    EXPECT_TRUE(dlg->isClosed());
    EXPECT_FALSE(dlg->isCompleted());
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, CancelClosesTheRunWhenTheWorkerAsksWithoutCompletionAndDoneRunsOnce) {
    // Uses start and not run, because the main thread must cancel while the worker is still
    // waiting.
    start(10, [](ProgressDlg& d) {
        d.value = std::string("partial");
        // Without the cancel, the work ends after its wait and the test fails on what it did.
        kvtest::WaitUntil([&] { return d.wasCanceled(); });
        d.step("after cancel");
        d.complete("Done!");
        d.abort("Stopped");
    });
    ASSERT_NE(dlg, nullptr);
    dlg->cancel();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(PumpUntil([this] { return !dlg->isRunning(); }));
    // The worker has ended by now, so one more pass of the queue would deliver a second done call
    // if one had been posted.
    kvtest::PumpOnce();
    EXPECT_TRUE(dlg->wasCanceled());
    EXPECT_FALSE(dlg->isCompleted());
    EXPECT_EQ(dlg->messages(), Lines{"Receive..."});
    EXPECT_EQ(doneResult, Variant(std::string("partial")));
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, NoStepsRunsNothing) {
    bool worked = false;
    for (int steps : {0, -1}) {
        start(steps, [&](ProgressDlg&) { worked = true; });
        // Pumps for a while so that work started by mistake would have the chance to run and be
        // noticed.
        kvtest::PumpFor(20);
    }
    EXPECT_FALSE(worked);
    EXPECT_EQ(doneCount, 0);
    EXPECT_EQ(dlg, nullptr);
}

// The waits handed to the event pump; the pump itself only passes the queue once.
std::vector<int> g_waits;
// A plain function with no fixture to reach, so it notes the waits in a global. It returns after
// one pass, which keeps the test from really waiting out the delay.
void RecordingPump(int ms) {
    g_waits.push_back(ms);
    CoreApp::instance()->processAsioEvents();
}

TEST_F(ProgressRun, AFinishedRunStaysShownForTheCloseDelayWhileTheQueueRuns) {
    g_waits.clear();
    SetEventPump(&RecordingPump);
    // Replaces the fixture's handler, so it must store the dialog as well, or run would find none.
    SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) {
        shown->setCloseDelay(650);
        dlg = shown;
    });
    run(1, [](ProgressDlg& d) { d.step(""); });
    // Put back before the checks, since the pump is global and would otherwise stay for later
    // tests.
    SetEventPump(nullptr);
    EXPECT_EQ(g_waits, std::vector<int>{650});
    EXPECT_TRUE(doneSawClosed);
}

} // namespace
