/*
 * Pins down when and on which thread the slots of a signal run, and what happens when a
 * connection, receiver or signal dies at an awkward moment. An emission on the main thread calls
 * the slots directly, while post() and emissions from other threads are queued until
 * processAsioEvents() runs on the main thread. Most tests record the calls and compare them in
 * order.
 */
#include "core/app/Signal.h"
#include "core/app/CoreApp.h"

#include "support/QueuePump.h"
#include "support/TestApp.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

class SignalTest : public testing::Test {
protected:
    kvtest::TestApp testApp{"KV Editor"};
    // Refers into testApp, so it has to be declared after it.
    CoreApp& app = testApp.app();
    std::vector<std::string> calls;
};

TEST_F(SignalTest, EmissionOnTheMainThreadCallsSlotsAtOnceInConnectionOrder) {
    qv::signal<int, std::string> sig;
    // The connection must be kept in a variable: it cuts the slot when it is destroyed.
    qv::scoped_connection a = sig.connect(
        [&](int i, const std::string& s) { calls.push_back("a" + std::to_string(i) + s); });
    qv::scoped_connection b = sig.connect(
        [&](int i, const std::string& s) { calls.push_back("b" + std::to_string(i) + s); });
    sig(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST_F(SignalTest, ASlotCutByAnEarlierSlotIsNotCalledInThatEmission) {
    qv::signal<> sig;
    // Declared before the first slot, which captures it, and filled only once the second slot is
    // connected. On the second emission reset() finds it empty and does nothing.
    std::optional<qv::scoped_connection> later;
    qv::scoped_connection first = sig.connect([&] {
        calls.push_back("first");
        later.reset();
    });
    later.emplace(sig.connect([&] { calls.push_back("later"); }));
    sig();
    sig();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
    // slotCount() still includes the slot that was cut.
    EXPECT_EQ(sig.slotCount(), 2u);
}

TEST_F(SignalTest, ASlotConnectedDuringAnEmissionIsFirstCalledByTheNext) {
    qv::signal<> sig;
    std::vector<qv::scoped_connection> added;
    qv::scoped_connection c = sig.connect([&] {
        calls.push_back("adder");
        // Each emission adds one more slot, so the second emission calls the one added by the
        // first, but not the one it adds itself.
        added.emplace_back(sig.connect([&] { calls.push_back("added"); }));
    });
    sig();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    sig();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(SignalTest, EmissionFromAWorkerRunsTheSlotsOnTheMainThreadWithTheValuesOfThatMoment) {
    qv::signal<std::string> sig;
    std::vector<std::thread::id> threads;
    qv::scoped_connection a = sig.connect([&](const std::string& s) {
        calls.push_back("a" + s);
        threads.push_back(std::this_thread::get_id());
    });
    qv::scoped_connection b = sig.connect([&](const std::string& s) { calls.push_back("b" + s); });
    std::thread worker([&] {
        std::string value = "1";
        sig(value);
        // The variable changes while the first emission is still queued, so the slots see "1" only
        // if the emission took its own copy.
        value = "2";
        sig(value);
    });
    worker.join();
    // The worker has finished by now, so an empty list shows that its emissions ran no slot on its
    // own thread.
    EXPECT_TRUE(calls.empty());
    app.processAsioEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

TEST_F(SignalTest, PostDefersTheEmissionUntilTheNextPoll) {
    qv::signal<int> sig;
    int got = 0;
    qv::scoped_connection c = sig.connect([&](int v) { got = v; });
    // A plain call would run the slot at once here, as this is the main thread.
    sig.post(5);
    EXPECT_EQ(got, 0);
    app.processAsioEvents();
    EXPECT_EQ(got, 5);
}

TEST_F(SignalTest, APostedEmissionWhoseSignalDiedDoesNothing) {
    int called = 0;
    {
        qv::signal<int> sig;
        qv::scoped_connection c = sig.connect([&](int) { ++called; });
        // Joining makes sure that the emission is queued before the signal dies at the end of the
        // block.
        std::thread([&] { sig(1); }).join();
    }
    app.processAsioEvents();
    EXPECT_EQ(called, 0);
}

TEST_F(SignalTest, ASlotCutBeforeAPostedEmissionRunsIsSkipped) {
    qv::signal<> sig;
    auto c = std::make_unique<qv::scoped_connection>(sig.connect([&] { calls.push_back("x"); }));
    sig.post();
    // The cut comes after the post, so whether a slot is still connected must be checked when the
    // emission runs, not when it is queued.
    c.reset();
    app.processAsioEvents();
    EXPECT_TRUE(calls.empty());
}

// Inherits from Connector, which ties the connections made through it to the life of this object.
struct Receiver : Connector {
    void onValue(int v) { values.push_back(v); }
    std::vector<int> values;
};

TEST_F(SignalTest, AConnectorCutsItsConnectionsWhenItDies) {
    qv::signal<int> sig;
    auto receiver = std::make_unique<Receiver>();
    // Covers both forms of connect(), a member function and a lambda; each must be cut when the
    // receiver dies, or the next emission would reach a dead object.
    receiver->connect(sig, *receiver, &Receiver::onValue);
    receiver->connect(sig, [&](int v) { calls.push_back(std::to_string(v)); });
    sig(3);
    EXPECT_EQ(receiver->values, (std::vector<int>{3}));
    receiver.reset();
    sig(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"3"}));
    EXPECT_EQ(sig.slotCount(), 2u);
}

TEST_F(SignalTest, ASignalDyingBeforeItsReceiversLeavesTheirConnectionsHarmless) {
    // Declared outside the block so that it outlives the signal; its own end then has to cope with
    // connections whose signal is gone.
    Receiver receiver;
    qv::scoped_connection extra;
    {
        qv::signal<int> sig;
        receiver.connect(sig, receiver, &Receiver::onValue);
        extra = sig.connect([](int) {});
        EXPECT_TRUE(extra.connected());
    }
    EXPECT_FALSE(extra.connected());
}

TEST_F(SignalTest, ASlotThatDestroysItsSignalEndsTheEmission) {
    auto sig = std::make_unique<qv::signal<>>();
    qv::scoped_connection a = sig->connect([&] {
        calls.push_back("a");
        // Destroys the signal while it is calling this slot, so the emission must not go on to b,
        // nor must the connections need the signal when they end.
        sig.reset();
    });
    qv::scoped_connection b = sig->connect([&] { calls.push_back("b"); });
    (*sig)();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(SignalTest, AConnectionCutOnAnotherThreadDuringEmissionsIsSafe) {
    qv::signal<> sig;
    std::atomic<int> called{0};
    qv::scoped_connection c = sig.connect([&] { ++called; });
    // Holds the other thread back until the emissions are about to start, so that the cut is
    // likely to fall among them.
    std::atomic<bool> go{false};
    std::thread cutter([&] {
        while (!go)
            std::this_thread::yield();
        c.disconnect();
    });
    go = true;
    for (int i = 0; i < 1000; ++i)
        sig();
    cutter.join();
    // How many calls got through differs from run to run, so the test checks only that the count
    // stands still once the cut is complete.
    const int before = called;
    sig();
    EXPECT_EQ(called, before);
}

} // namespace
