/*
 * Exercises a MIDI service that works inside the process. What is emitted at a source travels to
 * the connected input ports on a thread of the service, whereas sending to a destination calls its
 * procedure directly on the sender's thread. The fixture makes a client, a source and an input
 * port that logs into a PortLog, and connects them. As deliveries from a source run in the
 * background, tests call waitIdle before they look at the log. Several tests use promises to hold
 * a procedure inside, to show that disposing and removing wait for it.
 */
#include "midi/ports/LoopbackMidiService.h"

#include "support/midi/MidiBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

using namespace std::chrono_literals;

// The packet lists one input port received, with the thread they came on.
struct PortLog {
    // Guards both fields below, which are written on the service's thread and read on the test's.
    std::mutex mutex;
    std::vector<std::vector<std::string>> lists;
    std::thread::id thread;

    MidiReadProc proc() {
        // One call of the procedure adds one list, so the log shows both how the packets were cut
        // and which of them arrived together.
        return [this](MidiPacketList packets) {
            std::lock_guard lock(mutex);
            thread = std::this_thread::get_id();
            std::vector<std::string> list;
            for (const MidiPacket& p : packets)
                list.push_back(HexText(p.bytes));
            lists.push_back(list);
        };
    }
    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<std::vector<std::string>> get() {
        std::lock_guard lock(mutex);
        return lists;
    }
};

class LoopbackService : public testing::Test {
protected:
    void SetUp() override {
        piano = service.addSource("Port 1", "DA88");
        // The client has to exist before a port can be made. A failed assertion here also keeps
        // the test body from running with a port of 0.
        ASSERT_TRUE(service.createClient("REDAR"));
        input = service.createInputPort("In", log.proc());
        ASSERT_NE(input, 0u);
        ASSERT_TRUE(service.connectSource(input, piano));
    }

    LoopbackMidiService service;
    PortLog log;
    MidiEndpointRef piano = 0;
    MidiPortRef input = 0;
};

TEST(LoopbackServiceSetup, ListsEndpointsInTheOrderAdded) {
    LoopbackMidiService service;
    service.addSource("Port 1", "DA88");
    service.addSource("USB MIDI", "");
    service.addDestination("Port 1", "DA88");
    auto sources = service.sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].name, "Port 1");
    EXPECT_EQ(sources[0].model, "DA88");
    EXPECT_EQ(sources[1].name, "USB MIDI");
    ASSERT_EQ(service.destinations().size(), 1u);
    // The destination has the same name and model as the first source, so only the reference tells
    // them apart.
    EXPECT_NE(service.destinations()[0].ref, sources[0].ref);
}

TEST(LoopbackServiceSetup, MakesNoPortBeforeTheClient) {
    LoopbackMidiService service;
    EXPECT_EQ(service.createInputPort("In", [](MidiPacketList) {}), 0u);
    EXPECT_EQ(service.createOutputPort("Out"), 0u);
    EXPECT_TRUE(service.createClient("REDAR"));
    // A second client is not an error, but the first name stays in force.
    EXPECT_TRUE(service.createClient("other"));
    EXPECT_EQ(service.clientName(), "REDAR");
    EXPECT_NE(service.createOutputPort("Out"), 0u);
}

TEST_F(LoopbackService, DeliversOnItsOwnThreadCutAsAsked) {
    // Seven bytes cut at three give packets of 3, 3 and 1, all handed over in a single call.
    service.emit(piano, HexBytes("F0 43 10 7F 1C 00 F7"), 3);
    ASSERT_TRUE(service.waitIdle());
    using Lists = std::vector<std::vector<std::string>>;
    EXPECT_EQ(log.get(), (Lists{{"F0 43 10", "7F 1C 00", "F7"}}));
    std::lock_guard lock(log.mutex);
    EXPECT_NE(log.thread, std::this_thread::get_id());
}

TEST_F(LoopbackService, KeepsTheOrderOfWhatWasSent) {
    // The loop number travels as the data byte, so a swapped or lost delivery shows at its
    // position in the log.
    for (int i = 0; i < 50; ++i)
        service.emitPackets(piano, {{uint8_t(0xC0), uint8_t(i)}});
    ASSERT_TRUE(service.waitIdle());
    auto lists = log.get();
    ASSERT_EQ(lists.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(lists[size_t(i)][0], HexText(std::vector<uint8_t>{0xC0, uint8_t(i)}));
}

TEST_F(LoopbackService, DeliversNothingAfterDisconnectOrDispose) {
    service.disconnectSource(input, piano);
    service.emit(piano, HexBytes("C0 01"));
    ASSERT_TRUE(service.waitIdle());
    EXPECT_EQ(service.connectionCount(piano), 0);
    // Connects again first, so that disposing is tested on a port that would otherwise receive.
    ASSERT_TRUE(service.connectSource(input, piano));
    service.disposePort(input);
    service.emit(piano, HexBytes("C0 02"));
    ASSERT_TRUE(service.waitIdle());
    // The check comes after waitIdle; earlier, an empty log could just mean that the delivery was
    // still on its way.
    EXPECT_TRUE(log.get().empty());
    EXPECT_EQ(service.portCount(), 0);
}

TEST_F(LoopbackService, DisposeWaitsForARunningDelivery) {
    // The procedure reports through the first promise that it is running and then waits on the
    // second, so the test knows that a delivery is in progress when it disposes the port.
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished{false};
    MidiPortRef slow = service.createInputPort("Slow", [&](MidiPacketList) {
        entered.set_value();
        release.get_future().wait();
        finished = true;
    });
    ASSERT_TRUE(service.connectSource(slow, piano));
    service.emit(piano, HexBytes("C0 01"));
    entered.get_future().wait();
    // Disposing has to happen on another thread, because it blocks until the test lets the
    // procedure go.
    auto disposed = std::async(std::launch::async, [&] {
        service.disposePort(slow);
        return finished.load();
    });
    EXPECT_EQ(disposed.wait_for(20ms), std::future_status::timeout);
    release.set_value();
    // The flag is read right after disposePort returns; true means that the procedure had run to
    // its end by then.
    EXPECT_TRUE(disposed.get());
}

TEST_F(LoopbackService, APortMayBeDisposedFromItsOwnReadProcedure) {
    MidiPortRef self = 0;
    std::atomic<int> calls{0};
    // The lambda takes the port by reference, because its number is known only after this call
    // returns. It is set before the port is connected, so the procedure sees the right value.
    self = service.createInputPort("Self", [&](MidiPacketList) {
        ++calls;
        // Waiting for the running delivery here would mean waiting for itself, so this call must
        // return at once. The second message, possibly queued already, must still be dropped.
        service.disposePort(self);
    });
    ASSERT_TRUE(service.connectSource(self, piano));
    service.emit(piano, HexBytes("C0 01"));
    service.emit(piano, HexBytes("C0 02"));
    ASSERT_TRUE(service.waitIdle());
    EXPECT_EQ(calls, 1);
}

// A destination procedure that holds inside until the test lets it go; letting go when the
// test ends too, so that a failed expectation leaves no thread waiting.
class HeldDestination {
public:
    ~HeldDestination() { letGo(); }
    LoopbackMidiService::DestinationProc proc() {
        return [this](MidiPacketList) {
            // A promise can be fulfilled only once, so each object serves a single delivery.
            m_entered.set_value();
            m_released.wait();
            finished = true;
        };
    }
    // The time limit turns a delivery that never comes into a failed test instead of a hanging
    // one.
    bool waitEntered() { return m_entered.get_future().wait_for(5s) == std::future_status::ready; }
    void letGo() {
        // The destructor calls this again after the test has done so, and setting a promise twice
        // throws.
        if (!m_let)
            m_release.set_value();
        m_let = true;
    }
    std::atomic<bool> finished{false};

private:
    std::promise<void> m_entered;
    std::promise<void> m_release;
    // Built from m_release, so it must be declared after it: members are initialised in the order
    // of their declaration.
    std::shared_future<void> m_released = m_release.get_future().share();
    bool m_let = false;
};

TEST_F(LoopbackService, RemovingADestinationWaitsForARunningDelivery) {
    HeldDestination held;
    MidiEndpointRef piano2 = service.addDestination("Piano", "", held.proc());
    MidiPortRef output = service.createOutputPort("Out");
    const auto note = HexBytes("90 3C 64");
    const MidiPacket packet{note};
    // The procedure runs on the sending thread and stays there until released, so the send needs a
    // thread of its own to leave the test free to go on.
    auto sent = std::async(std::launch::async, [&] {
        return service.send(output, piano2, {&packet, 1});
    });
    ASSERT_TRUE(held.waitEntered());
    auto removed = std::async(std::launch::async, [&] {
        service.removeEndpoint(piano2);
        return held.finished.load();
    });
    // Room for a removal that does not wait to come back early; one that waits cannot.
    EXPECT_EQ(removed.wait_for(20ms), std::future_status::timeout);
    held.letGo();
    EXPECT_TRUE(removed.get()) << "removeEndpoint returned while the destination was still called";
    EXPECT_TRUE(sent.get());
}

TEST_F(LoopbackService, ADestinationMayBeRemovedFromItsOwnProcedure) {
    MidiEndpointRef self = 0;
    // A plain int will do, because the procedure runs on the thread that sends.
    int calls = 0;
    self = service.addDestination("Self", "", [&](MidiPacketList) {
        ++calls;
        service.removeEndpoint(self);
    });
    MidiPortRef output = service.createOutputPort("Out");
    const auto note = HexBytes("90 3C 64");
    const MidiPacket packet{note};
    // The first send counts as taken even though the destination removes itself during the call;
    // the second finds it gone.
    EXPECT_TRUE(service.send(output, self, {&packet, 1}));
    EXPECT_FALSE(service.send(output, self, {&packet, 1}));
    EXPECT_EQ(calls, 1);
}

TEST_F(LoopbackService, SendsToADestinationOnTheSendingThread) {
    std::vector<std::string> got;
    std::thread::id thread;
    MidiEndpointRef synth = service.addDestination("Synth", "", [&](MidiPacketList packets) {
        thread = std::this_thread::get_id();
        for (const MidiPacket& p : packets)
            got.push_back(HexText(p.bytes));
    });
    MidiPortRef output = service.createOutputPort("Out");
    const auto a = HexBytes("90 3C 64");
    const auto b = HexBytes("F0 01 F7");
    const MidiPacket packets[] = {{a}, {b}};
    service.send(output, synth, packets);
    EXPECT_EQ(got, (std::vector<std::string>{"90 3C 64", "F0 01 F7"}));
    EXPECT_EQ(thread, std::this_thread::get_id());

    got.clear();
    service.send(input, synth, packets);  // an input port sends nothing
    service.send(output, piano, packets); // a source is no destination
    service.removeEndpoint(synth);
    // The old reference is still passed on purpose: after the removal it must lead nowhere.
    service.send(output, synth, packets);
    EXPECT_TRUE(got.empty());
}

TEST_F(LoopbackService, SendReportsWhetherADestinationTookThePackets) {
    MidiEndpointRef synth = service.addDestination("Synth", "", [](MidiPacketList) {});
    MidiEndpointRef silent = service.addDestination("Silent"); // takes and drops
    MidiPortRef output = service.createOutputPort("Out");
    const auto note = HexBytes("90 3C 64");
    const MidiPacket packet{note};
    EXPECT_TRUE(service.send(output, synth, {&packet, 1}));
    EXPECT_TRUE(service.send(output, silent, {&packet, 1}));
    EXPECT_FALSE(service.send(input, synth, {&packet, 1}));  // an input port sends nothing
    EXPECT_FALSE(service.send(output, piano, {&packet, 1})); // a source is no destination
    // 0 is what a refused port creation returns, so sending through it has to fail too.
    EXPECT_FALSE(service.send(0, synth, {&packet, 1}));
    service.removeEndpoint(synth); // unplugged
    EXPECT_FALSE(service.send(output, synth, {&packet, 1}));
}

TEST_F(LoopbackService, RemovingASourceDropsItsConnections) {
    service.removeEndpoint(piano);
    // The input port itself remains; only its connection goes with the source, and the old
    // reference cannot be connected again.
    EXPECT_EQ(service.connectionCount(piano), 0);
    EXPECT_FALSE(service.connectSource(input, piano));
    service.emit(piano, HexBytes("C0 01"));
    ASSERT_TRUE(service.waitIdle());
    EXPECT_TRUE(log.get().empty());
}

} // namespace
