/*
 * Pins down how the core shares work between threads: any thread may post, the work runs only when
 * the main thread polls, and send holds a worker until its result or exception comes back. The
 * fixture supplies a living core, while the tests about destruction build their own in an inner
 * scope. As nothing runs without a poll, a test has to pump before it joins a worker that waits in
 * send.
 */
#include "core/app/CoreApp.h"
#include "core/app/Liveness.h"

#include "support/QueuePump.h"
#include "support/TestApp.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class CoreAppTest : public testing::Test {
protected:
    kvtest::TestApp testApp{"KV Editor"};
    // Declared after testApp, because members are initialised in order and this binds to the core
    // inside it.
    CoreApp& app = testApp.app();
};

TEST_F(CoreAppTest, IsTheInstanceOnlyWhileItLives) {
    EXPECT_EQ(CoreApp::instance(), &app);
    EXPECT_TRUE(app.isMainThread());
    bool other = true;
    std::thread([&] { other = app.isMainThread(); }).join();
    EXPECT_FALSE(other);
}

// Uses no fixture, whose core would still be alive at the check.
TEST(CoreAppLifetime, InstanceIsNullAfterDestruction) {
    kvtest::ScopedUserFolders folders;
    { CoreApp app("KV Librarian"); }
    EXPECT_EQ(CoreApp::instance(), nullptr);
}

TEST_F(CoreAppTest, FullNameIsCompanyNameAndVersion) {
    EXPECT_EQ(app.fullName(), "Edrin Talvo KV Editor v1.3.0");
}

TEST_F(CoreAppTest, PostedFunctionsRunInOrderOnlyWhenPolled) {
    std::vector<int> ran;
    app.post([&] { ran.push_back(1); });
    app.post([&] {
        ran.push_back(2);
        // Posted during the poll, this goes behind 3, yet the same poll still runs it.
        app.post([&] { ran.push_back(4); });
    });
    app.post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    app.processAsioEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CoreAppTest, PostsFromWorkerThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4, kPosts = 200;
    std::vector<std::vector<int>> seen(kThreads);
    // Atomic because several threads could count at once if the rule under test were broken.
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                app.post([&, t, i] {
                    if (!app.isMainThread())
                        ++offMain;
                    // Needs no lock while handlers run on the main thread alone, which offMain
                    // checks.
                    seen[t].push_back(i);
                });
        });
    auto allSeen = [&] {
        for (const auto& s : seen)
            if (s.size() != kPosts)
                return false;
        return true;
    };
    EXPECT_TRUE(kvtest::PumpUntil(allSeen));
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(offMain, 0);
    // Entry i must equal i, so no post was lost, doubled or overtaken by a later one of its
    // thread. The order between threads is left open.
    for (const auto& s : seen)
        for (int i = 0; i < static_cast<int>(s.size()); ++i)
            ASSERT_EQ(s[i], i);
}

TEST_F(CoreAppTest, SendFromAWorkerReturnsTheResultComputedOnTheMainThread) {
    std::thread::id ranOn;
    int result = 0;
    std::thread worker([&] {
        result = app.send([&] {
            ranOn = std::this_thread::get_id();
            return 42;
        });
    });
    // Pumping comes before the join: the worker waits in send for this thread, so joining first
    // would leave both waiting forever.
    EXPECT_TRUE(kvtest::PumpUntil([&] { return ranOn != std::thread::id(); }));
    worker.join();
    // Read only after the join, since the worker writes it once send has returned.
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(CoreAppTest, SendDeliversTheExceptionToTheWorker) {
    std::atomic<bool> caught{false};
    std::thread worker([&] {
        try {
            // The return type is spelled out because a lambda that only throws would be deduced as
            // void, and this covers the path with a result.
            app.send([]() -> int { throw std::runtime_error("no"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    EXPECT_TRUE(kvtest::PumpUntil([&] { return caught.load(); }));
    worker.join();
}

TEST_F(CoreAppTest, SendOnTheMainThreadIsRefused) {
    bool ran = false;
    // Waiting here for its own poll could never end, so send throws instead. The poll that follows
    // shows that the refused function was not left in the queue.
    EXPECT_THROW(app.send([&] { ran = true; }), std::logic_error);
    app.processAsioEvents();
    EXPECT_FALSE(ran);
}

TEST_F(CoreAppTest, ShotRunsOnceAtTheNextPollAtOrAfterItsDelay) {
    struct Case {
        int delayMs;
    };
    // A negative delay counts as zero: for -5 the earliest allowed time is max(0, -5) = 0 ms after
    // the start.
    for (const Case c : {Case{0}, Case{-5}, Case{30}}) {
        int runs = 0;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point ranAt;
        app.shot(c.delayMs, [&] {
            ++runs;
            ranAt = std::chrono::steady_clock::now();
        });
        // Even without a delay the function waits for a poll and does not run inside shot.
        EXPECT_EQ(runs, 0) << c.delayMs;
        EXPECT_TRUE(kvtest::PumpUntil([&] { return runs == 1; })) << c.delayMs;
        EXPECT_GE(ranAt - start, std::chrono::milliseconds(std::max(0, c.delayMs)));
        // Pumps for about another full delay, so a timer that repeated would be caught.
        kvtest::PumpFor(c.delayMs > 0 ? c.delayMs : 5);
        EXPECT_EQ(runs, 1) << c.delayMs;
    }
}

TEST(CoreAppLifetime, PendingWorkIsDestroyedUnrunWithTheCore) {
    kvtest::ScopedUserFolders folders;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool ran = false;
    {
        CoreApp app("KV Editor");
        app.post([&ran, token] { ran = true; });
        app.shot(0, [&ran, token] { ran = true; });
        // Due only after 100 seconds, so this one is still waiting when the core goes.
        app.shot(100000, [&ran, token] { ran = true; });
        // From here only the three queued functions hold the token, so it expires exactly when the
        // last of them is destroyed.
        token.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

TEST_F(CoreAppTest, AThrowingHandlerLeavesTheRestQueuedForTheNextPoll) {
    bool later = false;
    app.post([] { throw std::runtime_error("handler failed"); });
    app.post([&] { later = true; });
    EXPECT_THROW(app.processAsioEvents(), std::runtime_error);
    EXPECT_FALSE(later);
    // This poll does not throw again, so the failed handler has left the queue and only the later
    // one remained.
    app.processAsioEvents();
    EXPECT_TRUE(later);
}

TEST_F(CoreAppTest, PollingOffTheMainThreadRunsNothing) {
    bool ran = false;
    app.post([&] { ran = true; });
    // A poll from the wrong thread must neither run the queued work nor drop it, as the main
    // thread's poll then shows.
    std::thread([&] { app.processAsioEvents(); }).join();
    EXPECT_FALSE(ran);
    app.processAsioEvents();
    EXPECT_TRUE(ran);
}

} // namespace

namespace {

struct Poster {
    void bump() { ++count; }
    int count = 0;
    // Being the last member it is destroyed first, while count still exists.
    qv::liveness alive;
};

TEST_F(CoreAppTest, GuardedWorkForADeadObjectDoesNotRun) {
    auto target = std::make_unique<Poster>();
    int ranForLiving = 0;
    Poster living;
    // The worker gets a plain pointer, so the test keeps ownership and can destroy the object with
    // its work still queued.
    std::thread worker([&, raw = target.get()] {
        app.post(raw->alive.guard([raw] { raw->bump(); }));
        app.post(living.alive.guard([&] { ++ranForLiving; }));
    });
    // The join must precede the reset, because the worker reaches alive through raw.
    worker.join();
    target.reset();
    app.processAsioEvents();
    // The living object's work was posted second, so a dropped guard does not stop what follows
    // it.
    EXPECT_EQ(ranForLiving, 1);
}

} // namespace
