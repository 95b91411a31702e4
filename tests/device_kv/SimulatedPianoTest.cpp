#include "support/piano/SimulatedPiano.h"

#include "core/values/Buffer.h"
#include "device_kv/KvSoundMap.h"
#include "midi/ports/MidiInputParser.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace {

using namespace std::chrono_literals;
using kvtest::KvPianoSound;
using kvtest::SimulatedPiano;

// The programs' side of the wire, without the device: an output port to the piano and an input
// port that reassembles what the piano sends.
class Wire : private MidiInputSink {
public:
    explicit Wire(LoopbackMidiService& service, SimulatedPiano& piano) : m_service(service) {
        service.createClient("REDAR");
        m_out = service.createOutputPort("Out");
        m_in = service.createInputPort("In", [this](MidiPacketList packets) {
            std::lock_guard lock(m_mutex);
            for (const MidiPacket& p : packets)
                m_parser.parse(p.bytes, this);
            m_arrived.notify_all();
        });
        for (const MidiEndpoint& e : service.sources())
            if (e.name == piano.name())
                service.connectSource(m_in, e.ref);
        for (const MidiEndpoint& e : service.destinations())
            if (e.name == piano.name())
                m_destination = e.ref;
    }
    ~Wire() override {
        m_service.disposePort(m_in);
        m_service.disposePort(m_out);
    }

    void send(const std::string& hex) { sendPackets({hex}); }
    // One packet list of a packet per text.
    void sendPackets(const std::vector<std::string>& hexes) {
        std::vector<Buffer> bytes(hexes.size());
        std::vector<MidiPacket> packets;
        for (size_t i = 0; i < hexes.size(); ++i) {
            bytes[i].fromString(hexes[i]);
            packets.push_back({bytes[i].subspan(0)});
        }
        m_service.send(m_out, m_destination, packets);
    }
    // Waits until count messages have arrived in all, and returns them.
    std::vector<std::string> received(size_t count, std::chrono::milliseconds timeout = 2s) {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, timeout, [&] { return m_messages.size() >= count; });
        return m_messages;
    }

private:
    void onShortMessage(uint32_t message) override {
        const uint8_t bytes[3] = {static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                                  static_cast<uint8_t>(message >> 16)};
        const uint8_t status = bytes[0];
        const size_t length = status >= 0xF8 ? 1 : (status & 0xF0) == 0xC0 ? 2 : 3;
        m_messages.push_back(PrintBuffer(std::span(bytes, length)));
    }
    void onSysex(std::span<const uint8_t> message) override {
        m_messages.push_back(PrintBuffer(message));
    }

    LoopbackMidiService& m_service;
    MidiPortRef m_out = 0, m_in = 0;
    MidiEndpointRef m_destination = 0;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    MidiInputParser m_parser;
    std::vector<std::string> m_messages;
};

class PianoWire : public testing::Test {
protected:
    LoopbackMidiService service;
    SimulatedPiano piano{service};
    Wire wire{service, piano};
};

TEST(KvSoundMap, InitialCommonBlockMatchesTheGoldenLine) {
    const KvBlockDef* common = FindKvSoundBlock(0x460000);
    ASSERT_NE(common, nullptr);
    const auto data = KvInitialBlockData(*common);
    EXPECT_EQ(PrintBuffer(data),
              "49 6E 69 74 20 53 6F 75 6E 64 20 20 20 20 20 00 02 0C 00 00 3C 00 00 00 01 03 0A "
              "40 00 01 00 07 08 03 00 00 18 28 1E 28 40 00 00 64");
}

TEST(KvSoundMap, SoundIsTwelveBlocksOf251BytesWithEveryParameterInside) {
    int total = 0;
    for (const KvBlockDef& block : KvSoundBlocks()) {
        EXPECT_EQ(block.address & 0xFF, 0u);
        EXPECT_NE((block.address >> 16) & 0x0E, 0x0Eu) << std::hex << block.address;
        total += block.size;
        for (const KvParamDef& p : block.params) {
            EXPECT_LE(p.address - block.address + p.size, static_cast<uint32_t>(block.size));
            EXPECT_LE(p.size, 3);
            EXPECT_EQ(FindKvParam(p.address), &p);
        }
    }
    EXPECT_EQ(KvSoundBlocks().size(), 12u);
    EXPECT_EQ(total, 251);
    EXPECT_EQ(FindKvParam(0x46000F), nullptr); // reserved
    EXPECT_EQ(FindKvParam(0x46001F), nullptr); // middle of the delay tempo
}

TEST(KvSoundMap, NibbleValuesRoundTrip) {
    const KvParamDef* tempo = FindKvParam(0x46001E);
    ASSERT_NE(tempo, nullptr);
    uint8_t bytes[3];
    EncodeKvValue(*tempo, 120, bytes);
    EXPECT_EQ(PrintBuffer(bytes), "00 07 08");
    EXPECT_EQ(DecodeKvValue(*tempo, bytes), 120);
}

TEST(KvPianoSoundTest, FactorySoundsCarryTheirNamesAndVoices) {
    EXPECT_EQ(KvPianoSound().name(), "Init Sound");
    EXPECT_EQ(KvPianoSound::Factory(0).name(), "Concert Grand");
    const KvPianoSound upright = KvPianoSound::Factory(3);
    EXPECT_EQ(upright.name(), "Soft Upright");
    EXPECT_EQ(upright.value(0x500000), 1); // category Upright
    EXPECT_EQ(upright.value(0x500002), 0); // first voice of it
    EXPECT_EQ(KvPianoSound::Factory(20), KvPianoSound());
}

TEST_F(PianoWire, AnswersTheIdentityRequestWithModelAndFirmware) {
    piano.setFirmwareByte(4);
    wire.send("F0 7E 00 06 01 F7");
    EXPECT_EQ(wire.received(1),
              std::vector<std::string>{"F0 7E 7F 06 02 43 00 44 5A 06 04 00 00 00 F7"});
}

TEST_F(PianoWire, AnswersParameterRequestsAndTakesParameterChanges) {
    wire.send("F0 43 10 7F 1C 08 20 00 0B 05 F7");       // MIDI channel 6
    wire.send("F0 43 30 7F 1C 08 20 00 0B F7");          // request it
    wire.send("F0 43 30 7F 1C 08 46 00 0F F7");          // reserved: no answer
    wire.send("F0 43 10 7F 1C 08 46 00 1E 00 0A 00 F7"); // tempo 160 as nibbles
    wire.send("F0 43 30 7F 1C 08 46 00 1E F7");
    EXPECT_EQ(wire.received(2),
              (std::vector<std::string>{"F0 43 10 7F 1C 08 20 00 0B 05 F7",
                                        "F0 43 10 7F 1C 08 46 00 1E 00 0A 00 F7"}));
    EXPECT_EQ(piano.systemValue(KV_RCV_CHANNEL), 5);
}

TEST_F(PianoWire, DumpsTheEditBufferWithHeaderBlocksAndFooter) {
    wire.send("F0 43 20 7F 1C 08 0E 7F 00 F7");
    const auto messages = wire.received(14);
    ASSERT_EQ(messages.size(), 14u);
    EXPECT_EQ(messages.front(), "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7");
    EXPECT_EQ(messages.back(), "F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7");
    EXPECT_EQ(messages[1].substr(0, 32), "F0 43 00 7F 1C 00 17 08 20 40 00");
}

TEST_F(PianoWire, ProgramChangeSelectsAStoredSoundIntoTheEditBuffer) {
    wire.send("B0 00 3F B0 20 01 C0 03"); // page 2, slot 4: sound 11
    ASSERT_TRUE(service.waitIdle());
    EXPECT_EQ(piano.currentSound(), 11);
    EXPECT_EQ(piano.editBuffer().name(), "Grand & Strings");
}

// A knob turned on the front panel moves its parameters over their ranges, rounded: the low EQ
// gain (0-48) and the three reverb sends (0-127) of controllers 90 and 91, the Sub's voice
// (92 voices in four categories) of controller 29. With transmit controllers on, the turn is
// reported on the piano's channel.
TEST_F(PianoWire, TurnedKnobsMoveTheirParametersAndReportTheirControllers) {
    struct Case {
        int controller, value;
        std::vector<std::pair<uint32_t, int>> expected;
    };
    const Case cases[] = {
        {90, 0, {{0x204000, 0}}},
        {90, 100, {{0x204000, 38}}}, // 100 x 48 / 127 = 37.8
        {90, 127, {{0x204000, 48}}},
        {91, 77, {{0x500017, 77}, {0x500117, 77}, {0x500217, 77}}},
        // The Sub's voice: flag cleared, category 8 + k, voice inside category k.
        {29, 0, {{0x500206, 0}, {0x500200, 8}, {0x500201, 0}}},
        {29, 40, {{0x500206, 0}, {0x500200, 9}, {0x500202, 0}}},    // voice 29: first of k = 1
        {29, 127, {{0x500206, 0}, {0x500200, 11}, {0x500204, 39}}}, // voice 91: last of k = 3
    };
    piano.edit(KV_RCV_CHANNEL, 2);
    piano.edit(KV_TX_CONTROLLERS, 1);
    std::vector<std::string> reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "controller " << c.controller << " to " << c.value);
        piano.edit(0x500206, 1); // the Sub on an expansion voice, which a voice knob leaves
        piano.turn(c.controller, c.value);
        const KvPianoSound turned = piano.editBuffer();
        for (const auto& [address, value] : c.expected)
            EXPECT_EQ(turned.value(address), value) << std::hex << address;
        const uint8_t report[] = {0xB2, uint8_t(c.controller), uint8_t(c.value)};
        reports.push_back(PrintBuffer(report));
    }
    EXPECT_EQ(wire.received(reports.size()), reports);
}

// With transmit controllers off the piano keeps its turns to itself; a controller that no knob
// sends moves nothing and reports nothing.
TEST_F(PianoWire, TurnsAreReportedOnlyWhileTransmitControllersIsOn) {
    piano.turn(21, 90);
    EXPECT_EQ(piano.editBuffer().value(0x501110), 90);
    const KvPianoSound before = piano.editBuffer();
    piano.edit(KV_TX_CONTROLLERS, 1);
    piano.turn(7, 100);
    EXPECT_EQ(piano.editBuffer(), before);
    piano.turn(21, 5);
    // The piano sends in order: a report of the first turn would have come first.
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_EQ(wire.received(1), std::vector<std::string>{"B0 15 05"});
}

// The piano's input is one stream of bytes, as on a MIDI cable: messages may be cut anywhere
// by packets, and a clock byte may come between any two bytes.
TEST_F(PianoWire, ReadsItsInputAsOneStreamWhateverThePackets) {
    wire.sendPackets({"B0 00 3F B0", "20 01 C0", "03"}); // sound 11
    wire.sendPackets({"F0 43 30", "7F 1C 08 46", "F8", "00 25 F8 F7"});
    EXPECT_EQ(wire.received(1), std::vector<std::string>{"F0 43 10 7F 1C 08 46 00 25 28 F7"});
    EXPECT_EQ(piano.currentSound(), 11);
}

TEST_F(PianoWire, ReceivedDumpIsCommittedOnlyByItsFooterAndStoredByTheStoreCommand) {
    wire.send("F0 43 00 7F 1C 00 04 08 0E 00 02 68 F7"); // header of sound 2
    wire.send("F0 43 10 7F 1C 08 46 00 00 41 F7");       // a parameter change between: edit buffer
    KvPianoSound changed = KvPianoSound::Factory(2);
    changed.setValue(0x460025, 99);
    Buffer block;
    block.fromString("F0 43 00 7F 1C 00 30 08 46 00 00");
    for (uint8_t b : changed.block(1))
        block.push_back(b);
    unsigned sum = 0;
    for (int i = 7; i < block.size(); ++i)
        sum += block[i];
    block.push_back(static_cast<uint8_t>((0u - sum) & 0x7F));
    block.push_back(0xF7);
    wire.send(block.toString());
    ASSERT_TRUE(service.waitIdle());
    EXPECT_NE(piano.sound(2), changed);
    wire.send("F0 43 00 7F 1C 00 04 08 0F 00 02 67 F7");
    ASSERT_TRUE(service.waitIdle());
    EXPECT_EQ(piano.sound(2), changed);
    piano.powerCycle();
    EXPECT_NE(piano.sound(2), changed); // not stored
}

TEST_F(PianoWire, MisbehavesWhenToldTo) {
    piano.silence(SimulatedPiano::Kind::Identity, 1);
    piano.truncate(2);
    piano.junkBetweenMessages(true);
    piano.packetSize(3);
    wire.send("F0 7E 00 06 01 F7");
    wire.send("F0 7E 00 06 01 F7");
    wire.send("F0 43 20 7F 1C 08 0E 7F 00 F7");
    ASSERT_TRUE(piano.waitIdle());
    const auto messages = wire.received(100, 0ms);
    // One identity reply, a header and two blocks; a foreign message before each reply and a
    // clock byte inside it, which reaches the wire's parser first.
    ASSERT_EQ(messages.size(), 12u);
    EXPECT_EQ(messages[0], "F0 41 10 42 12 F7");
    EXPECT_EQ(messages[1], "F8");
    EXPECT_EQ(messages[2].substr(0, 8), "F0 7E 7F");
    EXPECT_EQ(messages[5], "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7");
    EXPECT_EQ(messages[7], "F8");
    EXPECT_EQ(piano.count(SimulatedPiano::Kind::Identity), 2);
}

// A reply with a block left out, resized or repeated keeps its header and footer and frames every
// message right; only the next reply misbehaves.
TEST_F(PianoWire, LeavesOutResizesOrRepeatsABlockOfTheNextReplyWhenToldTo) {
    const KvPianoSound sound = piano.editBuffer();
    const auto block = [&](size_t i, size_t bytes) {
        std::vector<uint8_t> data = sound.block(i);
        data.resize(bytes, 0);
        return PrintBuffer(kvtest::KvBulkMessage(KvSoundBlocks()[i].address, data));
    };
    struct Case {
        const char* what;
        std::function<void()> misbehave;
        std::vector<std::string> blocks; // what the reply holds between header and footer
    };
    std::vector<std::string> whole;
    for (size_t i = 0; i < 12; ++i)
        whole.push_back(block(i, sound.block(i).size()));
    auto without3 = whole, short1 = whole, long11 = whole, twice0 = whole;
    without3.erase(without3.begin() + 3);
    short1[1] = block(1, 8);
    long11[11] = block(11, sound.block(11).size() + 2);
    twice0.insert(twice0.begin(), whole[0]);
    const Case cases[] = {
        {"left out", [&] { piano.dropBlock(3); }, without3},
        {"cut short", [&] { piano.resizeBlock(1, 8); }, short1},
        {"too long", [&] { piano.resizeBlock(11, sound.block(11).size() + 2); }, long11},
        {"repeated", [&] { piano.repeatBlock(0); }, twice0},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.misbehave();
        for (const std::vector<std::string>* expected : {&c.blocks, &std::as_const(whole)}) {
            wire.send("F0 43 20 7F 1C 08 0E 7F 00 F7");
            const size_t count = expected->size() + 2;
            auto messages = wire.received(seen + count);
            ASSERT_EQ(messages.size(), seen + count);
            messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(seen));
            seen += count;
            EXPECT_EQ(messages.front(), "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7");
            EXPECT_EQ(messages.back(), "F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7");
            EXPECT_EQ(std::vector(messages.begin() + 1, messages.end() - 1), *expected);
        }
    }
}

} // namespace
