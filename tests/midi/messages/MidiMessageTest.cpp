/*
 * Checks the building blocks for short MIDI messages: integers packed into 7-bit or nibble groups,
 * messages held in one word and printed as text, patches, and two per-channel tables. The message
 * tests go from raw bytes to the packed word and to its text. The table tests check the reset
 * state of the controllers and feed messages one by one into a patch table, looking at the return
 * value and the stored entry after each. Every test builds its own objects, so none depends on
 * another having run.
 */
#include "midi/messages/MidiMessage.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MidiValuePacking, ReadsSevenBitAndNibbleGroupsHighFirst) {
    // The first byte is the most significant group: 1 * 128 + 127 = 255, while nibbles count by
    // sixteen, 15 * 16 + 15 = 255. An empty field reads as 0.
    EXPECT_EQ(ReadMidiValue(Bytes{0x01, 0x7F}), 255u);
    EXPECT_EQ(ReadMidiValueNibbles(Bytes{0x0F, 0x0F}), 255u);
    EXPECT_EQ(ReadMidiValueNibbles(Bytes{0x01, 0x02, 0x03}), 0x123u);
    EXPECT_EQ(ReadMidiValue(Bytes{0x01, 0x02}), 130u);
    EXPECT_EQ(ReadMidiValue(Bytes{}), 0u);
    EXPECT_EQ(ReadMidiValueNibbles(Bytes{}), 0u);
}

struct WriteCase {
    bool nibbles;
    int value;
    // Its length also sets the width of the field that is written.
    Bytes expected;
};

TEST(MidiValuePacking, WritesFillTheWholeFieldFromTheLastByte) {
    // Groups are filled from the last byte backwards: 300 = 2 * 128 + 44 ends in 02 2C with a
    // leading zero, and 200 is 01 48 in 7-bit groups but 0C 08 in nibbles. For -1 every group
    // comes out with all its bits set.
    const std::vector<WriteCase> cases = {
        {false, 300, {0x00, 0x02, 0x2C}},
        {false, -1, {0x7F, 0x7F}},
        {false, 200, {0x01, 0x48}},
        {true, 200, {0x0C, 0x08}},
        {true, 0x1A5, {0x00, 0x01, 0x0A, 0x05}},
        {true, -1, {0x0F, 0x0F}},
        {false, 0x4000, {0x00, 0x00}}, // wider than the field: the high groups are lost
    };
    for (const WriteCase& c : cases) {
        // The filler 0xEE is no legal group in either packing, so a byte the writer leaves
        // untouched shows up in the comparison.
        Bytes field(c.expected.size(), 0xEE);
        if (c.nibbles)
            WriteMidiValueNibbles(field, c.value);
        else
            WriteMidiValue(field, c.value);
        EXPECT_EQ(field, c.expected) << "value " << c.value << " nibbles " << c.nibbles;
    }
}

TEST(MidiValuePacking, WrittenValuesReadBack) {
    // These values sit at the edges of one and two groups; 16383 = 127 * 128 + 127 is the largest
    // that two bytes hold.
    for (int value : {0, 1, 127, 128, 16383}) {
        Bytes field(2);
        WriteMidiValue(field, value);
        EXPECT_EQ(ReadMidiValue(field), uint32_t(value));
    }
}

TEST(MidiMessageText, PrintsEachKindOfMessage) {
    // Channels and programs are printed counting from one, so status 0xC0 with data 5 gives
    // channel 01 and program 006. Note 60 prints as C3, which makes note 0 C-2 and note 127 G8. A
    // NoteOn with velocity 0 prints as NoteOff. Bank values are decimal, RPN and NRPN numbers
    // hexadecimal, and pitch bend shows its two data bytes uncombined.
    const std::vector<std::pair<MidiMessage, std::string>> cases = {
        {{0x90, 0x3C, 0x00}, "(01) NoteOff C3 0"},
        {{0x91, 0x3D, 0x40}, "(02) NoteOn C#3 64"},
        {{0x80, 0x00, 0x10}, "(01) NoteOff C-2 16"},
        {{0xA2, 0x7F, 0x05}, "(03) AT G8 5"},
        {{0xB5, 0x07, 0x64}, "(06) CC 7 = 100"},
        {{0xB0, 0x00, 0x3F}, "(01) BankMSB = 063"},
        {{0xB0, 0x20, 0x02}, "(01) BankLSB = 002"},
        {{0xB0, 98, 0x1A}, "(01) NRPN LSB = 1A"},
        {{0xB0, 99, 0x0B}, "(01) NRPN MSB = 0B"},
        {{0xB0, 100, 0x00}, "(01) RPN LSB = 00"},
        {{0xBF, 101, 0x7F}, "(16) RPN MSB = 7F"},
        {{0xC0, 0x05, 0x00}, "(01) Program = 006"},
        {{0xD3, 0x40, 0x00}, "(04) ChAT 64"},
        {{0xE0, 0x00, 0x40}, "(01) PB 0 64"},
        {{0xF2, 0x10, 0x20}, "Song Pos 16 32"},
        {{0xF3, 0x07, 0x00}, "Song Select 7"},
        {{0xF6, 0, 0}, "Tune Request"},
        {{0xF8, 0, 0}, "MidiClock"},
        {{0xFA, 0, 0}, "MidiStart"},
        {{0xFB, 0, 0}, "MidiContinue"},
        {{0xFC, 0, 0}, "MidiStop"},
        {{0xFE, 0, 0}, "ActiveSensing"},
        {{0xF1, 0x20, 0x00}, "unknown F1 20 00"},
        {{0x45, 0x01, 0x02}, "unknown 45 01 02"},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(message.toString(), text) << std::hex << message.word();
}

TEST(MidiMessageLayout, PacksStatusAndDataIntoOneWord) {
    const MidiMessage message(0x93, 0x3C, 0x64);
    // The status is the lowest byte and the data bytes follow upwards, so the word reads backwards
    // compared with the wire. The channel counts from 0 here, unlike in the printed text.
    EXPECT_EQ(message.word(), 0x643C93u);
    EXPECT_EQ(message.channel(), 3);
    EXPECT_EQ(MidiMessage(0x643C93u), message);
}

TEST(PatchText, PrintsBankAndProgramCountingProgramsFromOne) {
    EXPECT_EQ(Patch::fromBytes(63, 2, 5).toString(), "063/002:006");
    // A default patch has 0xFF in each of its three bytes, and the program still gets its one
    // added, hence 256.
    EXPECT_EQ(Patch().toString(), "255/255:256");
    EXPECT_EQ(Bank(0x3F02).toString(), "063/002");
}

TEST(PatchValue, SplitsIntoBankAndProgramAndKnowsNone) {
    const Patch patch = Patch::fromBytes(0x3F, 0x02, 0x05);
    // The word is bank MSB, bank LSB and program from high to low, so shifting right by 8 leaves
    // the bank.
    EXPECT_EQ(uint32_t(patch), 0x3F0205u);
    EXPECT_EQ(uint16_t(patch.bank()), 0x3F02);
    EXPECT_EQ(patch >> 8, 0x3F02u);
    EXPECT_EQ(patch.program(), 0x05);
    EXPECT_TRUE(patch.isValid());
    EXPECT_FALSE(Patch().isValid());
    // A patch is valid only if each of its three bytes is below 0x80 and nothing is set above
    // them; these three values break that in the top byte, in the program and beyond bit 23.
    EXPECT_FALSE(Patch(0x800000).isValid());
    EXPECT_FALSE(Patch(0x000080).isValid());
    EXPECT_FALSE(Patch(0x1000000).isValid());
    // Equal patches must hash alike, or the set would keep both.
    std::unordered_set<Patch> set{patch, Patch(0x3F0205)};
    EXPECT_EQ(set.size(), 1u);
}

TEST(ControllerTableReset, HoldsTheResetValuesInEveryChannel) {
    const ControllerTable table;
    // Each row is checked, so a reset that reached only the first channel would fail. The value
    // 0xFF lies outside the 7-bit range and cannot be mistaken for a controller value.
    for (const auto& row : table.m_rows) {
        EXPECT_EQ(row[0], 0xFF);
        EXPECT_EQ(row[1], 0);
        EXPECT_EQ(row[7], 100);
        EXPECT_EQ(row[10], 64);
        EXPECT_EQ(row[11], 127);
        EXPECT_EQ(row[71], 64);
        EXPECT_EQ(row[75], 64);
        EXPECT_EQ(row[76], 0xFF);
        EXPECT_EQ(row[91], 12);
        EXPECT_EQ(row[93], 0);
        EXPECT_EQ(row[127], 0xFF);
    }
}

TEST(PatchTableTracking, FoldsBankSelectAndProgramPerChannel) {
    PatchTable table;
    // Program change fills the low byte, controller 0x20 the middle one and controller 0 the high
    // one, each leaving the others alone: 0x000010, then 0x000510, then 0x3F0510. Other
    // controllers return false and change nothing.
    EXPECT_TRUE(table.read_msg({0xC0, 0x10, 0x00}));
    EXPECT_TRUE(table.read_msg({0xB0, 0x20, 0x05}));
    EXPECT_EQ(table.m_patches[0], 0x000510u);
    EXPECT_FALSE(table.read_msg({0xB0, 0x07, 0x64}));
    EXPECT_EQ(table.m_patches[0], 0x000510u);
    EXPECT_TRUE(table.read_msg({0xB0, 0x00, 0x3F}));
    EXPECT_EQ(table.m_patches[0], 0x3F0510u);
    EXPECT_EQ(table.m_patches[1], 0u);
}

TEST(PatchTableTracking, IgnoresMessagesWithoutAChannel) {
    PatchTable table;
    EXPECT_FALSE(table.read_msg({0xF8, 0, 0}));
    EXPECT_FALSE(table.read_msg({0x40, 0x20, 0x05}));
    // This one does have a channel, but a note carries neither bank nor program, so it is turned
    // down as well.
    EXPECT_FALSE(table.read_msg({0x93, 0x3C, 0x40}));
    for (uint32_t entry : table.m_patches)
        EXPECT_EQ(entry, 0u);
    EXPECT_TRUE(table.read_msg({0xC9, 0x7F, 0}));
    EXPECT_EQ(table.m_patches[9], 0x7Fu);
}

} // namespace
