/*
 * Runs progress jobs on a worker thread and checks the sheet that shows them, from its opening to
 * the one call of done. The test thread pumps the application's queue, which brings the worker's
 * steps to the sheet, while a Gate holds the worker where the sheet is to be examined. The
 * application's sleep is replaced, so the first slice of the close delay takes a snapshot of the
 * sheet instead of costing time. The run itself outlives its sheet in the fixture, and its
 * messages can be read afterwards.
 */
#include "ui_dialogs/progress/ProgressSheet.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/widgets/Bars.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kvtest::kAnswerMs;
using kvtest::PumpUntil;
using Lines = std::vector<std::string>;

// A door one thread opens and others wait at; the wait gives up after seconds so that a
// failing test ends.
class Gate {
public:
    void open() {
        // The flag changes under the lock, so a waiter cannot miss the opening between its check
        // and its sleep.
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    bool wait() {
        std::unique_lock lock(m_mutex);
        // The condition is checked before sleeping, so a gate already open lets the caller through
        // at once. The result is false when the time ran out first. A gate never closes again.
        return m_opened.wait_for(lock, std::chrono::milliseconds(kAnswerMs),
                                 [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// What the sheet showed when the close delay began.
struct DelayView {
    // The numbers and flags start at values no test expects, so a snapshot that was never taken
    // fails the checks.
    bool seen = false;
    std::string label;
    int barValue = -1;
    bool cancelEnabled = true;
    bool visible = false;
    int doneCount = -1;
};

// Runs started as the programs start them, shown in the installed sheet on a main window. The
// application's pump does not sleep: its slices are only added up, so the close delay costs
// nothing and the test sees what the sheet shows while it lasts.
class ProgressSheetTest : public testing::Test {
protected:
    ProgressSheetTest() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        main.showWindow(true);
        InstallProgressSheets();
        // Setting an empty handler returns the one just installed, which the wrapper below then
        // calls. InstallProgressSheets therefore has to come first.
        ProgressShowHandler sheets = SetProgressShowHandler({});
        SetProgressShowHandler([this, sheets](const std::shared_ptr<ProgressDlg>& shown) {
            // Noted before the sheet is made, so the run is known whatever the handler does.
            run = shown;
            sheets(shown);
        });
        testApp.app().priv().sleep = [this](int ms) { onSlice(ms); };
    }
    // The last run's worker leaves the application alone before it goes.
    ~ProgressSheetTest() override {
        // The handler holds a pointer to this fixture, so it is taken out before the fixture goes.
        SetProgressShowHandler({});
        if (run)
            kvtest::WaitUntil([this] { return !run->isRunning(); });
    }

    void onSlice(int ms) {
        // Adds up the slices before the early return, so the total covers the whole delay while
        // the snapshot is taken once.
        slept += ms;
        if (delay.seen || sheet() == nullptr)
            return;
        // Filled by position: the values have to stay in the order of DelayView's fields.
        delay = {true,
                 sheet()->label().text(),
                 sheet()->bar().value,
                 cancelButton()->isEnabled(),
                 sheet()->isWindowVisible(),
                 doneCount};
    }

    void start(int steps, ProgressFunction work, const std::string& title = "Receive All") {
        RunProgress(title, steps, std::move(work),
                    [this](ProgressDlg& d) {
                        // Copies what done sees, because the tests look at it after the run is
                        // over.
                        donePos = d.pos;
                        doneCount += 1;
                        doneSawCount = d.count;
                    },
                    {});
    }
    bool finished() {
        // Waits twice as long as a Gate does, so a worker whose gate timed out can still finish in
        // that time.
        return PumpUntil([this] { return doneCount > 0; }, 2 * kAnswerMs);
    }
    // The open sheet, if any.
    ProgressSheet* sheet() {
        // The sheet is found among the application's windows, so null means that it has closed or
        // was never shown.
        for (ui::Window* window : testApp.app().windows())
            if (auto* found = dynamic_cast<ProgressSheet*>(window))
                return found;
        return nullptr;
    }
    // Needs an open sheet.
    ui::Button* cancelButton() { return sheet()->getButton(ui::ModalCancel); }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::TestWindow main{"main", kvtest::NewJournal()};
    // Null until a run is shown. Sharing it keeps the run readable after its sheet has closed.
    std::shared_ptr<ProgressDlg> run;
    Gate gate;
    int slept = 0;
    DelayView delay;
    int doneCount = 0;
    int donePos = -1;
    int doneSawCount = -1;
};

TEST_F(ProgressSheetTest, ARunShowsASheetOnTheMainWindowWithTheTitleAndAnEmptyBar) {
    // The worker waits, so the sheet can be examined before any step has arrived.
    start(3, [this](ProgressDlg& d) {
        gate.wait();
        d.complete({});
    });
    ProgressSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isSheet());
    EXPECT_TRUE(shown->isWindowVisible());
    EXPECT_EQ(shown->parentWindowId(), main.windowId());
    EXPECT_TRUE(main.priv().inputBlocked);
    EXPECT_EQ(shown->windowTitle(), "Receive All");
    EXPECT_EQ(shown->label().text(), "Receive All...");
    EXPECT_EQ(shown->bar().minimum, 0);
    EXPECT_EQ(shown->bar().maximum, 3);
    EXPECT_EQ(shown->bar().value, 0);
    EXPECT_TRUE(cancelButton()->isEnabled());
    gate.open();
    ASSERT_TRUE(finished());
}

TEST_F(ProgressSheetTest, TheLastStepFillsTheBarShowsDoneForTheCloseDelayAndThenRunsDoneOnce) {
    // Three steps of three end the run without a call to complete, and the closing text replaces
    // "three".
    start(3, [](ProgressDlg& d) {
        for (const char* text : {"one", "two", "three"})
            d.step(text);
    });
    ASSERT_TRUE(finished());
    EXPECT_TRUE(delay.seen);
    EXPECT_EQ(delay.label, "Done!");
    EXPECT_EQ(delay.barValue, 3);
    EXPECT_FALSE(delay.cancelEnabled);
    EXPECT_TRUE(delay.visible);
    // done has not run yet while the closing text is up.
    EXPECT_EQ(delay.doneCount, 0);
    EXPECT_EQ(slept, ProgressSheet::closeDelayMs);
    EXPECT_EQ(donePos, 3);
    EXPECT_EQ(doneSawCount, 0);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
    // One more round of the queue would bring out a second call of done.
    kvtest::PumpOnce();
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressSheetTest, ABurstOfStepsShowsOnlyTheNewestAndStepsAfterTheCompletionAreDropped) {
    Gate posted;
    start(10, [&](ProgressDlg& d) {
        for (int i = 1; i <= 5; ++i)
            d.step("step " + std::to_string(i));
        posted.open();
        gate.wait();
        d.complete("Found it!");
        d.step("late");
    });
    // Waits without pumping, so all five steps are in before the sheet gets to handle them. That
    // is why the messages below hold "step 5" and none of the first four.
    ASSERT_TRUE(posted.wait());
    ASSERT_TRUE(PumpUntil([this] { return sheet()->bar().value == 5; }));
    EXPECT_EQ(sheet()->label().text(), "step 5");
    EXPECT_EQ(run->messages(), (Lines{"Receive All...", "step 5"}));
    gate.open();
    ASSERT_TRUE(finished());
    EXPECT_EQ(delay.label, "Found it!");
    // Completing fills the bar to its maximum of 10 although only 5 steps were made.
    EXPECT_EQ(delay.barValue, 10);
    EXPECT_EQ(run->messages(), (Lines{"Receive All...", "step 5", "Found it!"}));
}

TEST_F(ProgressSheetTest, CancelGreysTheButtonAtOnceAndTheRunClosesWithoutDelayWhenTheWorkerAsks) {
    Gate stepped;
    start(10, [&](ProgressDlg& d) {
        d.step("one");
        stepped.open();
        gate.wait();
        // Everything after the cancel only closes the sheet.
        if (d.wasCanceled()) {
            d.complete("Found it!");
            d.abort("Stopped");
            return;
        }
        d.complete({});
    });
    // Pumping starts only after the step was made. The cancel then comes while the worker is held
    // at the gate.
    ASSERT_TRUE(stepped.wait());
    ASSERT_TRUE(PumpUntil([this] { return sheet()->label().text() == "one"; }));
    cancelButton()->setPressed(true);
    cancelButton()->handleClick();
    ASSERT_TRUE(PumpUntil([this] { return !cancelButton()->isEnabled(); }));
    kvtest::PumpOnce();
    EXPECT_TRUE(sheet()->isWindowVisible());
    // The worker has not asked yet, so the sheet stays open with its button grey.
    EXPECT_EQ(doneCount, 0);
    gate.open();
    ASSERT_TRUE(finished());
    // No slice of the close delay was slept.
    EXPECT_EQ(slept, 0);
    // The one step made before the cancel counts. The complete that followed did not move the
    // position.
    EXPECT_EQ(donePos, 1);
    EXPECT_EQ(run->messages(), (Lines{"Receive All...", "one"}));
    EXPECT_EQ(sheet(), nullptr);
    // The worker may still be calling complete and abort after the sheet has gone, so its end is
    // awaited before done is counted.
    ASSERT_TRUE(PumpUntil([this] { return !run->isRunning(); }));
    kvtest::PumpOnce();
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressSheetTest, EscapeAndTheCloseRequestOnlyAskTheRunToStop) {
    start(10, [this](ProgressDlg& d) {
        gate.wait();
        // The answer is not needed, as the worker returns either way.
        d.wasCanceled();
    });
    ProgressSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    // Asks for the close as the window system would. The sheet stays up and greys its button
    // instead.
    ui::Window_onClose(shown);
    EXPECT_TRUE(shown->isWindowVisible());
    EXPECT_FALSE(cancelButton()->isEnabled());
    shown->endDialog(ui::ModalCancel);
    EXPECT_TRUE(shown->isWindowVisible());
    gate.open();
    ASSERT_TRUE(finished());
    EXPECT_EQ(sheet(), nullptr);
}

// The work stops in each of the ways that end nothing by themselves: the sheet still closes and
// done runs once.
TEST_F(ProgressSheetTest, WorkThatThrowsOrReturnsEarlyStillClosesTheSheet) {
    // A standard exception, a return after one step of four, and a thrown int, which a handler for
    // std::exception would not catch.
    const ProgressFunction stops[] = {
        [](ProgressDlg& d) {
            d.step("one");
            throw std::runtime_error("lost");
        },
        [](ProgressDlg& d) { d.step("one"); },
        [](ProgressDlg&) { throw 1; },
    };
    for (const ProgressFunction& stop : stops) {
        // Reset by hand, because finished() would otherwise succeed at once on the count of the
        // round before.
        doneCount = 0;
        start(4, stop);
        ASSERT_TRUE(finished());
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_FALSE(run->isCompleted());
        // The worker has to be gone before the count is final and before the next round starts.
        ASSERT_TRUE(PumpUntil([this] { return !run->isRunning(); }));
        kvtest::PumpOnce();
        EXPECT_EQ(doneCount, 1);
    }
}

TEST_F(ProgressSheetTest, AbortKeepsTheBarAndShowsItsTextForTheCloseDelay) {
    start(4, [](ProgressDlg& d) {
        d.step("one");
        d.abort("Receive timeout!");
    });
    ASSERT_TRUE(finished());
    EXPECT_EQ(delay.label, "Receive timeout!");
    // One step of four: an abort leaves the bar where it was, while a completion would fill it.
    EXPECT_EQ(delay.barValue, 1);
    EXPECT_FALSE(delay.cancelEnabled);
    EXPECT_EQ(slept, ProgressSheet::closeDelayMs);
    EXPECT_EQ(donePos, 1);
}

TEST_F(ProgressSheetTest, ARunWithoutStepsShowsNothingAndRunsNothing) {
    bool worked = false;
    start(0, [&](ProgressDlg&) { worked = true; });
    // Gives work posted by mistake the time to show itself before the checks.
    kvtest::PumpFor(20);
    EXPECT_EQ(sheet(), nullptr);
    // The handler was never called, so not even a run without a sheet was handed out.
    EXPECT_EQ(run, nullptr);
    EXPECT_FALSE(worked);
    EXPECT_EQ(doneCount, 0);
}

} // namespace
