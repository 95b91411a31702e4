/*
 * Checks the timed wait that keeps the application running by cutting the time into slices and
 * polling the queue around them. The fixture swaps the sleep function for a recorder, so no test
 * waits in real time. A deferred function that renews itself counts the polls, and the fake
 * platform counts the dispatches of native events.
 */
#include "midi/services/DeviceServices.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"

#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Counts the polls of the core queue with a function that comes back at the start of every
// poll, and records the sleeps between them instead of sleeping.
class RepeatProcessEventsTest : public testing::Test {
protected:
    RepeatProcessEventsTest() {
        app.priv().sleep = [this](int ms) { sleeps.push_back(ms); };
        countPolls();
    }

    // Renewing from inside the poll is what keeps the count going: each deferral is good for one
    // poll, and the renewed one waits for the next.
    void countPolls() {
        app.queue().deferToNextPoll([this] {
            ++polls;
            countPolls();
        });
    }

    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    kvtest::FakePlatform& platform = testApp.platform();
    int polls = 0;
    std::vector<int> sleeps;
};

struct SliceCase {
    int ms;
    bool pump;
    int polls;
    std::vector<int> sleeps;
};

// One poll comes first and one after each slice: 45 ms is 20, 20 and 5, so 1 + 3 = 4 polls, and
// 660 ms is 33 slices and 34 polls. Zero or negative time still polls once.
TEST_F(RepeatProcessEventsTest, PollsAtOnceAndAfterEverySliceOfAtMostTwentyMs) {
    const SliceCase cases[] = {
        {0, true, 1, {}},
        {-5, false, 1, {}},
        {20, false, 2, {20}},
        {45, false, 4, {20, 20, 5}},
        {660, true, 34, std::vector<int>(33, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        polls = 0;
        sleeps.clear();
        platform.dispatches = 0;
        Application::repeatProcessEvents(c.ms, c.pump);
        EXPECT_EQ(polls, c.polls);
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_EQ(platform.dispatches, c.pump ? c.polls : 0);
    }
}

TEST_F(RepeatProcessEventsTest, AnswersWhetherTheLastPassDispatchedANativeEvent) {
    EXPECT_FALSE(Application::repeatProcessEvents(0, true));
    platform.nativeEvents.push_back([] {});
    EXPECT_TRUE(Application::repeatProcessEvents(0, true));
    // Without pumping, the queued event is neither run nor taken off the queue.
    platform.nativeEvents.push_back([] {});
    EXPECT_FALSE(Application::repeatProcessEvents(0, false));
    EXPECT_EQ(platform.nativeEvents.size(), 1u);
}

TEST_F(RepeatProcessEventsTest, OnAWorkerThreadOnlySleeps) {
    // The join comes before the counters are read, so the two threads never touch them at once.
    std::thread([] { Application::repeatProcessEvents(660, true); }).join();
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(platform.dispatches, 0);
    EXPECT_EQ(sleeps, std::vector<int>{660});
}

TEST_F(RepeatProcessEventsTest, TheDevicesFixedWaitsPumpTheApplication) {
    RepeatProcessEvents(45);
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(platform.dispatches, 4);
    EXPECT_EQ(sleeps, (std::vector<int>{20, 20, 5}));
}

} // namespace
