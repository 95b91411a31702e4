/*
 * Runs the ALSA service against the real system in two tests that exclude each other: each asks
 * whether a sequencer is available and skips itself if the machine does not fit. Without one,
 * every call must fail by its return value and print nothing. With one, a long dump is sent to the
 * "Midi Through" client and must come back whole. The echo passes through an input port's callback
 * into a parser, and the test waits for the result under a lock.
 */
#include "midi/ports/alsa/AlsaMidiService.h"

#include "midi/ports/MidiInputParser.h"
#include "midi/ports/MidiWire.h"
#include "support/midi/MidiBytes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using namespace std::chrono_literals;

TEST(AlsaMidiServiceWithoutSequencer, ListsNothingAndFailsQuietly) {
    if (AlsaMidiService::SequencerAvailable())
        GTEST_SKIP() << "this machine has a sequencer";
    // The ALSA library reports errors on stderr by default, so the output is captured from before
    // the service is built until the last call.
    testing::internal::CaptureStderr();
    AlsaMidiService service;
    EXPECT_TRUE(service.sources().empty());
    EXPECT_TRUE(service.destinations().empty());
    EXPECT_FALSE(service.createClient("REDAR"));
    // A port reference of 0 stands for no port.
    EXPECT_EQ(service.createInputPort("In", [](MidiPacketList) {}), 0u);
    EXPECT_EQ(service.createOutputPort("Out"), 0u);
    EXPECT_FALSE(service.connectSource(1, 1));
    const uint8_t note[] = {0x90, 0x3C, 0x64};
    const MidiPacket packet{note};
    EXPECT_FALSE(service.send(1, 1, {&packet, 1}));
    // These two return nothing, so being quiet about references that were never handed out is all
    // that can be checked.
    service.disconnectSource(1, 1);
    service.disposePort(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Collects the system-exclusive messages that reach an input port.
struct SysexCatcher : MidiInputSink {
    // Guards messages, which onSysex fills while the test may be waiting to read it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> messages;
    MidiInputParser parser;

    void onShortMessage(uint32_t) override {}
    void onSysex(std::span<const uint8_t> message) override {
        std::lock_guard lock(mutex);
        messages.push_back(HexText(message));
        arrived.notify_all();
    }
};

// Needs a sequencer with its "Midi Through" client, which echoes what it is sent.
TEST(AlsaMidiServiceWithSequencer, SendsALongDumpThroughTheSequencer) {
    if (!AlsaMidiService::SequencerAvailable())
        GTEST_SKIP() << "no ALSA sequencer device on this machine";
    AlsaMidiService service;
    auto isThrough = [](const MidiEndpoint& e) { return e.model == "Midi Through"; };
    auto sources = service.sources();
    auto destinations = service.destinations();
    // The iterators point into the two local vectors, whose refs are still needed for connecting,
    // sending and disconnecting below.
    auto source = std::find_if(sources.begin(), sources.end(), isThrough);
    auto destination = std::find_if(destinations.begin(), destinations.end(), isThrough);
    if (source == sources.end() || destination == destinations.end())
        GTEST_SKIP() << "no Midi Through client";

    ASSERT_TRUE(service.createClient("REDAR"));
    SysexCatcher catcher;
    MidiPortRef in = service.createInputPort("In", [&](MidiPacketList packets) {
        for (const MidiPacket& p : packets)
            catcher.parser.parse(p.bytes, &catcher);
    });
    MidiPortRef out = service.createOutputPort("Out");
    ASSERT_NE(in, 0u);
    ASSERT_NE(out, 0u);
    // The input has to be connected before the dump is sent, or the echo would have no way back to
    // the catcher.
    ASSERT_TRUE(service.connectSource(in, source->ref));

    // 3000 bytes make 12 packets, so the dump arrives in pieces and the parser has to join them.
    std::vector<uint8_t> dump(3000, 0x22);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    auto packets = CutIntoPackets(dump, kMaxPacketBytes);
    service.send(out, destination->ref, packets);
    {
        std::unique_lock lock(catcher.mutex);
        // The condition is tested before waiting and after each wake-up, so a dump that arrived
        // before this line is not missed. After 2 seconds without one the test fails instead of
        // hanging.
        ASSERT_TRUE(catcher.arrived.wait_for(lock, 2s, [&] { return !catcher.messages.empty(); }));
        EXPECT_EQ(catcher.messages[0], HexText(dump));
    }
    // The connection is undone before the port it belongs to is disposed of.
    service.disconnectSource(in, source->ref);
    service.disposePort(in);
    service.disposePort(out);
}

} // namespace
