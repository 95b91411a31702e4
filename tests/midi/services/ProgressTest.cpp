#include "midi/services/Progress.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using kvtest::kAnswerMs;
using kvtest::PumpUntil;

// Runs progress work as the programs do and keeps the dialog the runner shows.
class ProgressRun : public testing::Test {
protected:
    ProgressRun() {
        SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) { dlg = shown; });
    }
    ~ProgressRun() override { SetProgressShowHandler({}); }

    void start(int steps, ProgressFunction work, const std::string& title = "Receive") {
        RunProgress(
            title, steps, std::move(work),
            [this](ProgressDlg& d) {
                doneSawClosed = d.isClosed();
                doneResult = d.m_result;
                doneOnMain = CoreApp::instance()->isMainThread();
                ++doneCount;
            },
            "Nothing found...");
    }
    // Pumps until the run's done function has run.
    bool finished() {
        return PumpUntil([this] { return doneCount > 0; });
    }
    void run(int steps, ProgressFunction work, const std::string& title = "Receive") {
        start(steps, std::move(work), title);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(finished());
    }

    kvtest::TestApp app;
    std::shared_ptr<ProgressDlg> dlg;
    int doneCount = 0;
    bool doneSawClosed = false;
    bool doneOnMain = false;
    Variant doneResult;
};

TEST_F(ProgressRun, LastStepCompletesWithTheDefaultTextAndDoneRunsOnTheMainThreadAfterClosing) {
    std::thread::id worker;
    run(3, [&](ProgressDlg& d) {
        worker = std::this_thread::get_id();
        d.step("one");
        d.step("");
        d.message("almost");
        d.step("three");
        d.m_result = 7;
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(dlg->title(), "Receive...");
    EXPECT_EQ(dlg->messages(), (std::vector<std::string>{"one", "almost", "three"}));
    EXPECT_EQ(dlg->position(), 3);
    EXPECT_EQ(dlg->completionText(), "Nothing found...");
    EXPECT_TRUE(doneSawClosed);
    EXPECT_TRUE(doneOnMain);
    EXPECT_EQ(doneResult, Variant(7));
    EXPECT_EQ(doneCount, 1);
}

TEST_F(ProgressRun, ExplicitCompletionWinsAndLaterReportsChangeNothing) {
    run(
        5,
        [](ProgressDlg& d) {
            d.step("first");
            d.complete("Found it!");
            d.step("late");
            d.complete("Other");
        },
        "Search...");
    EXPECT_EQ(dlg->title(), "Search...");
    EXPECT_EQ(dlg->completionText(), "Found it!");
    EXPECT_EQ(dlg->position(), 5);
    EXPECT_EQ(dlg->messages(), std::vector<std::string>{"first"});
}

TEST_F(ProgressRun, CancelStopsTheWorkWithoutCompletionAndDoneStillRuns) {
    start(10, [](ProgressDlg& d) {
        // Without the cancel, the work ends after its wait and the test fails on what it did.
        kvtest::WaitUntil([&] { return d.wasCanceled(); });
        d.step("after cancel");
        d.complete("Done!");
        d.m_result = std::string("partial");
    });
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isRunning());
    dlg->cancel();
    ASSERT_TRUE(finished());
    EXPECT_TRUE(dlg->wasCanceled());
    EXPECT_FALSE(dlg->isCompleted());
    EXPECT_EQ(dlg->completionText(), "");
    EXPECT_EQ(dlg->position(), 0);
    EXPECT_TRUE(dlg->messages().empty());
    EXPECT_EQ(doneResult, Variant(std::string("partial")));
}

TEST_F(ProgressRun, NoStepsRunsNothing) {
    bool worked = false;
    for (int steps : {0, -1}) {
        start(steps, [&](ProgressDlg&) { worked = true; });
        kvtest::PumpFor(20);
    }
    EXPECT_FALSE(worked);
    EXPECT_EQ(doneCount, 0);
    EXPECT_EQ(dlg, nullptr);
}

// The close delay is seconds long, so that it cannot pass between the run's end and the
// check, however slowly the test runs.
TEST_F(ProgressRun, CompletedRunStaysShownForTheCloseDelay) {
    SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) {
        shown->setCloseDelay(kAnswerMs);
        dlg = shown;
    });
    start(1, [](ProgressDlg& d) { d.step(""); });
    ASSERT_TRUE(PumpUntil([this] { return !dlg->isRunning(); }));
    kvtest::PumpOnce();
    EXPECT_FALSE(dlg->isClosed());
    EXPECT_EQ(doneCount, 0);
    ASSERT_TRUE(PumpUntil([this] { return doneCount > 0; }, 2 * kAnswerMs));
    EXPECT_TRUE(doneSawClosed);
}

} // namespace
