/*
 * Runs the repeating timer, the single-shot timer and the waiter against the real steady clock.
 * Slots run while the application's events are polled, by processAsioEvents or the pump helpers,
 * so a plain sleep makes expiries due without firing them. The timer tests use this to choose how
 * many expiries wait for one poll. Limits are derived from recorded time points, so that a slow
 * machine does not break them. The waiter tests need no application and signal either from the
 * same thread or from a second one.
 */
#include "core/app/Timer.h"
#include "core/app/CoreApp.h"

#include "support/QueuePump.h"
#include "support/TestApp.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Keeps an application alive during each test, as its event processing is what fires the timers.
// testApp must stay declared before app, which binds to it during construction.
class TimerTest : public testing::Test {
protected:
    kvtest::TestApp testApp{"KV Editor"};
    CoreApp& app = testApp.app();
};

TEST_F(TimerTest, ReArmsAtThePreviousExpiryPlusTheIntervalNotAfterTheHandler) {
    Timer timer;
    std::vector<Clock::time_point> expiries;
    // Declared after the timer and the vector, so it disconnects before either of them is
    // destroyed.
    qv::scoped_connection c = timer.timeout.connect([&] {
        // Inside the slot expiry() still gives the expiry being handled; the next one is set after
        // the slot returns.
        expiries.push_back(timer.expiry());
        std::this_thread::sleep_for(15ms); // a slow handler must not shift the grid
    });
    timer.start(20);
    const auto first = timer.expiry();
    EXPECT_TRUE(kvtest::PumpUntil([&] { return expiries.size() >= 3; }));
    timer.stop();
    ASSERT_GE(expiries.size(), 3u);
    // Expected points are first, first + 20 ms and first + 40 ms. Counting from the end of the 15
    // ms handler would put the second at first + 35 ms or later.
    for (std::size_t i = 0; i < expiries.size(); ++i)
        EXPECT_EQ(expiries[i], first + 20ms * static_cast<int>(i)) << i;
}

TEST_F(TimerTest, FiresEveryMissedExpiryAtTheNextPoll) {
    Timer timer;
    int count = 0;
    qv::scoped_connection c = timer.timeout.connect([&] { ++count; });
    const auto start = Clock::now();
    timer.start(40);
    // Expiries at 40, 80 and 120 ms are due after this sleep, hence at least three calls in the
    // one poll.
    std::this_thread::sleep_for(130ms);
    const auto polled = Clock::now();
    app.processAsioEvents();
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(count, 3);
    // Dividing two durations gives a whole number: if the poll ends at 165 ms, at most four
    // expiries can have fired.
    EXPECT_LE(count, elapsed / 40ms);
    // Every expiry due when the poll began has fired: the next one lies after it, however
    // long the poll took.
    EXPECT_GT(timer.expiry(), polled);
}

TEST_F(TimerTest, AHandlerSlowerThanItsIntervalDoesNotMakeOnePollEndless) {
    Timer timer;
    int count = 0;
    Clock::time_point firstFire;
    qv::scoped_connection c = timer.timeout.connect([&] {
        // Only the first run sets the time, which gives a late estimate of when the poll began.
        if (count++ == 0)
            firstFire = Clock::now();
        // Each run takes two intervals, so expiries fall due faster than they are handled.
        std::this_thread::sleep_for(10ms);
    });
    const auto start = Clock::now();
    timer.start(5);
    std::this_thread::sleep_for(12ms);
    app.processAsioEvents();
    // The poll began before the first handler ran: only the expiries due by then
    // fire in it (one more may come due between handlers), not every one that the
    // slow handler lets fall due.
    EXPECT_GE(count, 1);
    // With a first run 12 ms after the start, 12 / 5 gives 2, and the one allowed extra makes the
    // limit 3.
    EXPECT_LE(count, (firstFire - start) / 5ms + 1);
    timer.stop();
}

TEST_F(TimerTest, StartFromASlotCountsTheNewIntervalFromTheHandledExpiry) {
    Timer timer;
    // The default time point stands for "not fired yet" and is what the pump below waits to see
    // change.
    Clock::time_point handled;
    qv::scoped_connection c = timer.timeout.connect([&] {
        handled = timer.expiry();
        timer.start(70);
    });
    timer.start(10);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return handled != Clock::time_point(); }));
    EXPECT_EQ(timer.interval(), 70);
    // The new interval counts from the expiry handled, not from the moment the slot called start,
    // so a late poll does not delay the next one.
    EXPECT_EQ(timer.expiry(), handled + 70ms);
}

TEST_F(TimerTest, StopInASlotPreventsEvenExpiriesAlreadyDue) {
    Timer timer;
    int count = 0;
    qv::scoped_connection c = timer.timeout.connect([&] {
        ++count;
        timer.stop();
    });
    timer.start(5);
    // About eight expiries are due after this sleep; stopping in the first call must cancel the
    // other seven.
    std::this_thread::sleep_for(40ms);
    kvtest::PumpFor(20);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, AZeroIntervalTimerFiresOncePerPoll) {
    Timer timer;
    int count = 0;
    qv::scoped_connection c = timer.timeout.connect([&] { ++count; });
    timer.start(0);
    // Starting with zero does not call the slot directly; the first call waits for a poll.
    EXPECT_EQ(count, 0);
    // A zero interval is due again as soon as it fires, so a poll that kept serving due expiries
    // would not end.
    for (int poll = 1; poll <= 3; ++poll) {
        app.processAsioEvents();
        EXPECT_EQ(count, poll);
    }
}

TEST_F(TimerTest, ATimerDestroyedByItsOwnSlotIsNotTouchedAgain) {
    auto timer = std::make_unique<Timer>();
    int count = 0;
    timer->timeout.connect([&] {
        ++count;
        // Destroys the timer and its signal while that signal is still calling this slot, so
        // nothing may use the timer once the slot returns.
        timer.reset();
    });
    timer->start(0);
    app.processAsioEvents();
    // A second poll would reach any wait that the destroyed timer had left behind.
    app.processAsioEvents();
    EXPECT_EQ(count, 1);
}

TEST_F(TimerTest, ATimerDestroyedWithAnExpiryDueNeverFires) {
    int count = 0;
    {
        Timer timer;
        timer.timeout.connect([&] { ++count; });
        timer.start(1);
        // The 1 ms expiry is overdue here, but the timer ends before a poll can serve it.
        std::this_thread::sleep_for(10ms);
    }
    kvtest::PumpFor(10);
    EXPECT_EQ(count, 0);
}

TEST_F(TimerTest, ASingleShotRestartedBeforeFiringRunsOnceFromTheSecondStart) {
    SingleShotTimer timer;
    std::vector<Clock::time_point> runs;
    timer.connect([&] { runs.push_back(Clock::now()); });
    timer.start(30);
    std::this_thread::sleep_for(40ms); // the first expiry is due but no poll has run it
    const auto second = Clock::now();
    // Replaces the overdue first expiry. If that one survived, the next poll would run the slot
    // too early or twice.
    timer.start(30);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return !runs.empty(); }));
    // Twice the interval again, long enough for an unwanted second run to show.
    kvtest::PumpFor(60);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0] - second, 30ms);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, ASingleShotWithZeroRunsAtTheNextPollAndCanReArmItself) {
    SingleShotTimer timer;
    int runs = 0;
    // The slot restarts its own timer, and that start must outlast the end of the run that made
    // it. The second run does not restart, so the count stops at 2.
    timer.connect([&] {
        if (++runs == 1)
            timer.start(0);
    });
    timer.start(0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return runs == 2; }));
    kvtest::PumpFor(10);
    EXPECT_EQ(runs, 2);
}

// The three rows are a notify made before the wait, one made during it by another thread, and none
// at all.
TEST(Waiter, WaitsForTheFlagOrTheTimeOut) {
    struct Case {
        bool notifyBefore;
        bool notifyFromThread;
        bool expected;
    };
    for (const Case c :
         {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        qv::waiter w;
        w.reset();
        if (c.notifyBefore)
            w.notify();
        std::thread notifier;
        if (c.notifyFromThread)
            notifier = std::thread([&] {
                std::this_thread::sleep_for(5ms);
                w.notify();
            });
        const auto start = Clock::now();
        // The thread case gets a long limit so that slow scheduling can't turn it into a time-out;
        // the others need only 30 ms.
        const int timeoutMs = c.notifyFromThread ? 5000 : 30;
        EXPECT_EQ(w.wait_condition(timeoutMs), c.expected);
        if (!c.expected)
            EXPECT_GE(Clock::now() - start, 30ms);
        // A thread object that was never started is not joinable, and one destroyed while still
        // joinable would terminate the program.
        if (notifier.joinable())
            notifier.join();
    }
}

// A successful wait does not use up the notify: the second wait succeeds too, even with no time to
// wait. Only reset clears it.
TEST(Waiter, ResetClearsARememberedNotify) {
    qv::waiter w;
    w.notify();
    EXPECT_TRUE(w.wait_condition(0));
    EXPECT_TRUE(w.wait_condition(0));
    w.reset();
    EXPECT_FALSE(w.wait_condition(1));
}

} // namespace
