/*
 * Exercises the parser that turns packets from the wire into whole messages and hands them to a
 * sink. Most cases are tables of packets and expected messages, written as hex text and run
 * through one parameterised test with a new parser for each case. A system exclusive message may
 * stretch over several packets, whereas a short message and its running status end with their
 * packet. The tests at the end cut long messages into many sizes and probe the limit of the
 * buffer.
 */
#include "midi/ports/MidiInputParser.h"

#include "midi/ports/MidiWire.h"
#include "support/midi/MidiBytes.h"

#include <gtest/gtest.h>

namespace {

// Every message the parser hands on, as the hex text of its bytes on the wire.
class RecordingSink : public MidiInputSink {
public:
    void onShortMessage(uint32_t message) override {
        // The status is the lowest byte of the word, so unpacking from the bottom restores the
        // order on the wire. The length by status then drops unused bytes: a program change is
        // recorded as "C0 05", without a trailing 00.
        uint8_t bytes[3] = {uint8_t(message), uint8_t(message >> 8), uint8_t(message >> 16)};
        int length = ShortMessageLength(bytes[0]);
        messages.push_back(HexText(std::span<const uint8_t>(bytes, size_t(length))));
    }
    void onSysex(std::span<const uint8_t> message) override {
        messages.push_back(HexText(message));
    }
    std::vector<std::string> messages;
};

// All packets go through the same parser, so whatever it keeps from one packet to the next is part
// of what is tested.
std::vector<std::string> Parse(MidiInputParser& parser, const std::vector<std::string>& packets) {
    RecordingSink sink;
    for (const auto& packet : packets)
        parser.parse(HexBytes(packet), &sink);
    return sink.messages;
}

struct ParseCase {
    const char* name;
    std::vector<std::string> packets;
    std::vector<std::string> messages;
};

// GoogleTest finds this function through the namespace of ParseCase, so it must stay in the same
// one. Failures then show the name of the case.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class MidiInputParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(MidiInputParsing, HandsOnTheMessagesOfThePackets) {
    MidiInputParser parser;
    EXPECT_EQ(Parse(parser, GetParam().packets), GetParam().messages);
}

// Running status works within a packet only: in "90 3C 64 3E 64" the second pair becomes a note of
// its own, but the same pair in a packet by itself is dropped. System common messages leave no
// running status behind, so the 02 after "F3 01" is lost. A real-time byte that is alone in its
// packet is skipped.
const ParseCase kShortMessages[] = {
    {"NoteOn", {"90 3C 64"}, {"90 3C 64"}},
    {"RunningStatusInOnePacket", {"90 3C 64 3E 64"}, {"90 3C 64", "90 3E 64"}},
    {"RunningStatusOfTwoByteMessages", {"C0 05 06"}, {"C0 05", "C0 06"}},
    {"UnfinishedMessageIsDropped", {"90 3C"}, {}},
    {"MessageNeverSpansPackets", {"90 3C", "64"}, {}},
    {"RunningStatusDoesNotCarryOver", {"90 3C 64", "3E 64"}, {"90 3C 64"}},
    {"TuneRequestAtOnce", {"F6"}, {"F6"}},
    {"LoneRealTimeByteIsSkipped", {"FE"}, {}},
    {"TimeCodeQuarterFrameTakesOneDataByte", {"F1 20"}, {"F1 20"}},
    {"SongSelectAndSongPosition", {"F3 05 F2 10 20"}, {"F3 05", "F2 10 20"}},
    {"SystemCommonSetsNoRunningStatus", {"F3 01 02", "F2 01 02 03"}, {"F3 01", "F2 01 02"}},
    {"StatusByteCutsAnOpenMessage", {"90 3C B0 07 64"}, {"B0 07 64"}},
    {"PitchBend", {"E1 00 40"}, {"E1 00 40"}},
};
// The case name becomes part of the test name, so it must be unique within its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Short, MidiInputParsing, testing::ValuesIn(kShortMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// A real-time byte may stand inside another message. It is handed on at once, ahead of the message
// it interrupts, which then continues as if nothing had come between, running status included. In
// "90 3C F8 64" the clock therefore comes first and the whole note after it.
const ParseCase kRealTime[] = {
    {"ClockInsideANoteIsDeliveredFirst", {"90 3C F8 64"}, {"F8", "90 3C 64"}},
    {"ClockKeepsTheRunningStatus", {"90 3C 64 F8 3E 64"}, {"90 3C 64", "F8", "90 3E 64"}},
    {"ClockBeforeAMessage", {"F8 C0 05"}, {"F8", "C0 05"}},
    {"ClockInsideSysex", {"F0 43 F8 10 F7"}, {"F8", "F0 43 10 F7"}},
    {"StartInsideSysexOverPackets", {"F0 43", "10 FA 7F F7"}, {"FA", "F0 43 10 7F F7"}},
    {"LoneClockBetweenSysexPackets", {"F0 43 10", "F8", "7F 1C 00 F7"}, {"F0 43 10 7F 1C 00 F7"}},
    {"ResetInsideTwoByteMessage", {"C0 FF 05"}, {"FF", "C0 05"}},
};
INSTANTIATE_TEST_SUITE_P(RealTime, MidiInputParsing, testing::ValuesIn(kRealTime),
                         [](const auto& info) { return std::string(info.param.name); });

// An open system exclusive message survives the end of a packet, even when only the closing F7 is
// left to come. It also ends running status, so the data bytes after it in the same packet are
// dropped.
const ParseCase kSysex[] = {
    {"WholeInOnePacket", {"F0 43 10 7F 1C 00 F7"}, {"F0 43 10 7F 1C 00 F7"}},
    {"SplitOverTwoPackets", {"F0 43 10", "7F 1C 00 F7"}, {"F0 43 10 7F 1C 00 F7"}},
    {"SplitOverThreePackets", {"F0", "43 10 7F", "1C 00 F7"}, {"F0 43 10 7F 1C 00 F7"}},
    {"ClosingByteAlone", {"F0 43 10 7F 1C 00", "F7"}, {"F0 43 10 7F 1C 00 F7"}},
    {"ShortMessageAfterInSamePacket", {"F0 01 F7 90 3C 64"}, {"F0 01 F7", "90 3C 64"}},
    {"ShortMessageBeforeInSamePacket", {"90 3C 64 F0 01 F7"}, {"90 3C 64", "F0 01 F7"}},
    {"UnfinishedNoteBeforeSysexIsDropped", {"90 3C F0 01 F7"}, {"F0 01 F7"}},
    {"TwoInOnePacket", {"F0 01 F7 F0 02 F7"}, {"F0 01 F7", "F0 02 F7"}},
    {"DataAfterSysexHasNoRunningStatus", {"90 3C 64 F0 01 F7 3E 64"}, {"90 3C 64", "F0 01 F7"}},
};
INSTANTIATE_TEST_SUITE_P(Sysex, MidiInputParsing, testing::ValuesIn(kSysex),
                         [](const auto& info) { return std::string(info.param.name); });

// Any status byte other than real time and F7 discards an open system exclusive message and starts
// a message of its own. After "F0 43 10 90 3C 64" only the note is left, and the F7 that follows
// closes nothing.
const ParseCase kJunk[] = {
    {"DataBytesWithoutStatus", {"3C 64 90 3C 64"}, {"90 3C 64"}},
    {"SysexCutByStatusByte", {"F0 43 10 90 3C 64", "F7", "F0 01 F7"}, {"90 3C 64", "F0 01 F7"}},
    {"SysexCutByStatusInNextPacket", {"F0 43 10", "C0 05"}, {"C0 05"}},
    {"SysexCutByNewSysex", {"F0 43 10", "F0 7E 00 F7"}, {"F0 7E 00 F7"}},
    {"SysexCutByNewSysexInOnePacket", {"F0 43 10 F0 7E 00 F7"}, {"F0 7E 00 F7"}},
    {"StrayEndOfExclusive", {"F7 3C 64", "F7 90 3C 64"}, {"90 3C 64"}},
    {"EmptyPacket", {"", "C0 05"}, {"C0 05"}},
};
INSTANTIATE_TEST_SUITE_P(Junk, MidiInputParsing, testing::ValuesIn(kJunk),
                         [](const auto& info) { return std::string(info.param.name); });

// The size must be at least 2, to hold both F0 and F7.
std::vector<uint8_t> SysexOfSize(size_t size) {
    std::vector<uint8_t> message(size);
    for (size_t i = 0; i < size; ++i)
        message[i] = uint8_t(i % 0x80);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

// A captured-size message cut into packets of every size, as different drivers deliver it.
TEST(SysexReassembly, JoinsAMessageCutIntoPacketsOfAnySize) {
    const auto message = SysexOfSize(600);
    // The sizes include both neighbours of 256; 599 leaves just the closing F7 for the last
    // packet, and 600 delivers everything at once.
    for (size_t size : {1, 2, 3, 7, 64, 255, 256, 257, 599, 600}) {
        MidiInputParser parser;
        RecordingSink sink;
        for (const MidiPacket& packet : CutIntoPackets(message, size))
            parser.parse(packet.bytes, &sink);
        ASSERT_EQ(sink.messages.size(), 1u) << "packets of " << size;
        EXPECT_EQ(sink.messages[0], HexText(message)) << "packets of " << size;
    }
}

TEST(SysexReassembly, DeliversAMessageThatFillsTheBufferExactly) {
    MidiInputParser parser;
    RecordingSink sink;
    // The limit includes F0 and F7, so a message of exactly this size must still pass.
    const auto message = SysexOfSize(MidiInputParser::kBufferSize);
    parser.parse(message, &sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], HexText(message));
}

TEST(SysexReassembly, DropsAnOverlongMessageAndKeepsTheNext) {
    MidiInputParser parser;
    RecordingSink sink;
    // The size has to stay above kBufferSize, or nothing would be dropped here.
    const auto overlong = SysexOfSize(5000);
    for (const MidiPacket& packet : CutIntoPackets(overlong, 256))
        parser.parse(packet.bytes, &sink);
    // The overlong message must not leave the parser in the middle of it, and the short one sent
    // next has to arrive complete.
    EXPECT_FALSE(parser.inSysex());
    parser.parse(HexBytes("F0 7E 7F 06 01 F7"), &sink);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"F0 7E 7F 06 01 F7"});
}

TEST(SysexReassembly, KeepsAssemblingWithoutASinkButHandsOnNothing) {
    MidiInputParser parser;
    // The null sink stands for a port without a device. The state still has to follow the wire, so
    // that F7 closes the message even though nobody receives it.
    parser.parse(HexBytes("F0 43 10"), nullptr);
    EXPECT_TRUE(parser.inSysex());
    parser.parse(HexBytes("7F F7"), nullptr);
    EXPECT_FALSE(parser.inSysex());
}

} // namespace
