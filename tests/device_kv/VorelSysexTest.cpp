/*
 * Checks the KV system exclusive format byte by byte: building messages, locating their fields,
 * reading and writing parameters inside them, and describing them as text. Expected messages are
 * written as hex strings that Hex turns into bytes, while BytesOf extracts the bytes of a Sysex
 * for comparison. The fixture calls InstallVorelSysex before each of its tests, and several of
 * them loop over a table of cases, streaming the case into the failure text. The last two suites
 * pass raw bytes to free functions and do without the fixture.
 */
#include "device_kv/VorelSysex.h"

#include "midi/messages/Sysex.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const Sysex& message) {
    return Bytes(message.bytes().begin(), message.bytes().end());
}

// Parsing is left to Buffer, so the tables can hold messages in spaced hex. The result is a plain
// vector, which compares by value with what BytesOf returns.
Bytes Hex(const std::string& text) {
    Buffer buffer;
    buffer.fromString(text);
    return Bytes(buffer.begin(), buffer.end());
}

class VorelSysexTest : public ::testing::Test {
protected:
    // Google Test runs this before every test of the fixture, so no test relies on an earlier one
    // having done the installation.
    void SetUp() override { InstallVorelSysex(); }
};

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot be used in a
// function that returns a Sysex. After a failed build the test carries on with whatever message is
// left.
Sysex BulkDump(uint32_t address, const Bytes& data) {
    Sysex message;
    EXPECT_TRUE(message.createBulkDump(address, data));
    return message;
}

TEST_F(VorelSysexTest, BuildsTheExactBytesOfEachMessage) {
    struct Case {
        std::string what;
        Sysex message;
        std::string expected;
    };
    Sysex request;
    // The two bytes after 1C count the 08, the three address bytes and the data: 00 04 without
    // data, 00 06 with two data bytes. The checksum covers those same bytes and brings their sum
    // to a multiple of 128. For the header, 08+0E+7F+00 is 0x95, the low seven bits are 0x15, and
    // 0x80 - 0x15 gives 6B.
    const std::vector<Case> cases = {
        {"edit buffer header", BulkDump(0x0E7F00, {}), "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7"},
        {"edit buffer footer", BulkDump(0x0F7F00, {}), "F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7"},
        {"store", BulkDump(kVorelStoreCommand, {}), "F0 43 00 7F 1C 00 04 08 0D 00 00 6B F7"},
        {"global store", BulkDump(kVorelGlobalStore, {}), "F0 43 00 7F 1C 00 04 08 0B 20 00 4D F7"},
        {"block", BulkDump(0x204000, {0x18, 0x03}), "F0 43 00 7F 1C 00 06 08 20 40 00 18 03 7D F7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOf(c.message), Hex(c.expected)) << c.what;
}

// Requests and changes have neither a count nor a checksum, unlike dumps. The high nibble of the
// third byte tells them apart: 1 for a change, 2 for a bulk request, 3 for a parameter request.
TEST_F(VorelSysexTest, BuildsRequestsAndChanges) {
    struct Case {
        std::string what;
        // Building is deferred to the loop, so that each case starts from a fresh message and its
        // return value can be checked too.
        std::function<bool(Sysex&)> build;
        std::string expected;
    };
    // Three bytes of four bits each, most significant first: 120 is 0x78 and goes out as 00 07 08.
    MidiParam nibbles(0x46001E, 3, true);
    // The offset is added to the address when the message is built, so 0x4A0000 with offset 5 is
    // sent as 4A 00 05 in changes and requests alike.
    MidiParam offset(0x4A0000, 1);
    offset.offset = 5;
    // A bulk request for an address below 0x10000 gets 0E as its high byte, so 0x1307 becomes 0E
    // 13 07, while 0x0E0205 goes out as it is. The value 200 shows both encodings: in sevens it is
    // 1 * 128 + 72, hence 01 48, and in nibbles it is 0xC8, hence 0C 08.
    const std::vector<Case> cases = {
        {"bulk request for the edit buffer", [](Sysex& m) { return m.createBulkRequest(0x7F00); },
         "F0 43 20 7F 1C 08 0E 7F 00 F7"},
        {"bulk request for a stored sound", [](Sysex& m) { return m.createBulkRequest(0x1307); },
         "F0 43 20 7F 1C 08 0E 13 07 F7"},
        {"bulk request above 0x10000", [](Sysex& m) { return m.createBulkRequest(0x0E0205); },
         "F0 43 20 7F 1C 08 0E 02 05 F7"},
        {"channel change", [](Sysex& m) { return m.createParamChange(MidiParam(0x20000B, 1), 3); },
         "F0 43 10 7F 1C 08 20 00 0B 03 F7"},
        {"channel request", [](Sysex& m) { return m.createParamRequest(MidiParam(0x20000B, 1)); },
         "F0 43 30 7F 1C 08 20 00 0B F7"},
        {"two seven-bit bytes",
         [](Sysex& m) { return m.createParamChange(MidiParam(0x460010, 2), 200); },
         "F0 43 10 7F 1C 08 46 00 10 01 48 F7"},
        {"two nibbles",
         [](Sysex& m) { return m.createParamChange(MidiParam(0x460010, 2, true), 200); },
         "F0 43 10 7F 1C 08 46 00 10 0C 08 F7"},
        {"tempo in nibbles", [&](Sysex& m) { return m.createParamChange(nibbles, 120); },
         "F0 43 10 7F 1C 08 46 00 1E 00 07 08 F7"},
        {"four bytes, the widest field",
         [](Sysex& m) { return m.createParamChange(MidiParam(0x200000, 4), 0x0FFFFFFF); },
         "F0 43 10 7F 1C 08 20 00 00 7F 7F 7F 7F F7"},
        {"address plus offset", [&](Sysex& m) { return m.createParamChange(offset, 100); },
         "F0 43 10 7F 1C 08 4A 00 05 64 F7"},
        {"request with offset", [&](Sysex& m) { return m.createParamRequest(offset); },
         "F0 43 30 7F 1C 08 4A 00 05 F7"},
    };
    for (const Case& c : cases) {
        Sysex message;
        EXPECT_TRUE(c.build(message)) << c.what;
        EXPECT_EQ(BytesOf(message), Hex(c.expected)) << c.what;
    }
}

TEST_F(VorelSysexTest, RefusesWhatTheFormatCannotCarry) {
    // Four bytes is the widest field accepted above, so five are refused even though the value 1
    // would fit in one.
    MidiParam wide(0x460000, 5);
    MidiParam none;
    // The middle byte is 0x80, which has the top bit set and cannot travel as a data byte.
    MidiParam wideAddress(0x468000, 1);
    const std::vector<std::pair<std::string, std::function<bool(Sysex&)>>> cases = {
        {"value wider than the field", [&](Sysex& m) { return m.createParamChange(wide, 1); }},
        {"change without address", [&](Sysex& m) { return m.createParamChange(none, 1); }},
        {"request without address", [&](Sysex& m) { return m.createParamRequest(none); }},
        {"address byte above 7 bits",
         [&](Sysex& m) { return m.createParamChange(wideAddress, 1); }},
        {"bulk request for no address", [](Sysex& m) { return m.createBulkRequest(0xFFFFFFFF); }},
        {"bulk dump above 24 bits", [](Sysex& m) { return m.createBulkDump(0x1000000, {}); }},
        {"bulk dump too long for its count",
         [](Sysex& m) { return m.createBulkDump(0x460000, Bytes(0x3FFC, 0)); }},
    };
    for (const auto& [what, build] : cases) {
        // The message starts out filled, so the checks below prove that a refused build empties it
        // and resets its layout instead of leaving the old content behind.
        Sysex message = BulkDump(0x460000, {1, 2});
        EXPECT_FALSE(build(message)) << what;
        EXPECT_EQ(int(message.size()), 0) << what;
        EXPECT_EQ(message.layout(), SysexLayout{}) << what;
    }
    // The largest dump that fits: 0x3FFB data bytes plus 4 for the 08 and the address give 0x3FFF,
    // the highest count two seven-bit bytes can hold. One more byte, as in the refused case above,
    // would need 0x4000.
    Sysex longest;
    EXPECT_TRUE(longest.createBulkDump(0x460000, Bytes(0x3FFB, 0)));
    EXPECT_EQ(longest.dataSize(), 0x3FFB);
}

TEST_F(VorelSysexTest, BulkDumpDataIsKeptSevenBit) {
    // The top bit of each data byte is dropped: F7 becomes 77 and 80 becomes 00. Otherwise an F7
    // in the data would read as the end of the message. The checksum 7A is computed from the
    // reduced bytes.
    const Sysex message = BulkDump(0x460000, {0xF7, 0x80, 0x41});
    EXPECT_EQ(BytesOf(message), Hex("F0 43 00 7F 1C 00 07 08 46 00 00 77 00 41 7A F7"));
}

TEST_F(VorelSysexTest, AnalysesTheLayoutOfEachKind) {
    struct Case {
        std::string bytes;
        SysexLayout layout;
    };
    // Positions count from the F0 at index 0. In the first case the 08 is at 7, the address at 8
    // with 3 bytes, and the data at 11 with 2 bytes; the final 7 is where the checksummed range
    // begins. A change has -1 there, having no checksum, and requests also have -1 for the data
    // position. A change that ends after its address still has a layout, with a data size of 0.
    const std::vector<Case> cases = {
        {"F0 43 00 7F 1C 00 06 08 20 40 00 18 03 7D F7", {7, 8, 3, 11, 2, 7}},
        {"F0 43 05 7F 1C 00 04 08 0E 7F 00 6B F7", {7, 8, 3, 11, 0, 7}}, // device 5
        {"F0 43 10 7F 1C 08 20 00 0B 03 F7", {5, 6, 3, 9, 1, -1}},
        {"F0 43 10 7F 1C 08 20 00 0B F7", {5, 6, 3, 9, 0, -1}},
        {"F0 43 20 7F 1C 08 0E 7F 00 F7", {5, 6, 3, -1, 0, -1}},
        {"F0 43 30 7F 1C 08 20 00 0B F7", {5, 6, 3, -1, 0, -1}},
        // Too short for the fields of their kind: no position may point past the end.
        {"F0 43 00 7F 1C 00 04 08 0E 7F 00 F7", {}},
        {"F0 43 00 7F 1C F7", {}},
        {"F0 43 10 7F 1C 08 20 00 F7", {}},
        {"F0 43 30 7F 1C 08 F7", {}},
        // Not KV messages, or no kind with a layout.
        {"F0 43 40 7F 1C 08 20 00 0B 03 F7", {}},
        {"F0 43 10 7F 1D 08 20 00 0B 03 F7", {}},
        {"F0 44 10 7F 1C 08 20 00 0B 03 F7", {}},
        {"F0 43 10 7F 1C 08 20 00 0B 03 F6", {}},
        {"F0 7E 00 06 01 F7", {}},
        {"F0 43 10 F7", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sysex(Hex(c.bytes)).layout(), c.layout) << c.bytes;
}

// The high address byte decides: 0E opens a dump, 0F closes it, and other addresses are blocks,
// except the store command at 0D, which does not count as part of a dump. Only the footer is
// reported as last.
TEST_F(VorelSysexTest, TellsHeadersFootersAndBlocksOfADump) {
    struct Case {
        std::string bytes;
        bool valid;
        bool last;
    };
    const std::vector<Case> cases = {
        {"F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7", true, false},
        {"F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7", true, true},
        {"F0 43 00 7F 1C 00 06 08 20 40 00 18 03 7D F7", true, false},
        {"F0 43 00 7F 1C 00 04 08 0D 00 00 6B F7", false, false}, // store command
        {"F0 43 10 7F 1C 08 0F 7F 00 01 F7", false, false},       // a change, not a dump
        {"F0 43 00 7F 1C 00 04 08 0F 7F F7", false, false},       // too short
        {"F0 7E 00 06 01 F7", false, false},
    };
    for (const Case& c : cases) {
        const Sysex message(Hex(c.bytes));
        EXPECT_EQ(message.isValidBulk(), c.valid) << c.bytes;
        EXPECT_EQ(message.isLastOfBulk(), c.last) << c.bytes;
    }
}

TEST_F(VorelSysexTest, ChecksumIsRecomputedOnlyForBulkDumps) {
    // Starts with a wrong checksum of 00, so the test shows that the update really writes 7D.
    Sysex block(Hex("F0 43 00 7F 1C 00 06 08 20 40 00 18 03 00 F7"));
    block.updateChecksum();
    EXPECT_EQ(BytesOf(block), Hex("F0 43 00 7F 1C 00 06 08 20 40 00 18 03 7D F7"));
    // Writing data refreshes the checksum without a call to updateChecksum: raising 18 to 19
    // raises the sum by one, so 7D drops to 7C.
    block.setDataAt(0, 0x19);
    EXPECT_EQ(block.bytes()[13], 0x7C);

    const Bytes change = Hex("F0 43 10 7F 1C 08 20 00 0B 03 F7");
    Sysex message(change);
    message.updateChecksum();
    EXPECT_EQ(BytesOf(message), change);

    // This dump ends before its address and checksum, so the update must leave it alone; writing a
    // checksum anyway would overwrite some other byte.
    const Bytes shortDump = Hex("F0 43 00 7F 1C 00 04 F7");
    Sysex truncated(shortDump);
    truncated.updateChecksum();
    EXPECT_EQ(BytesOf(truncated), shortDump);
}

TEST_F(VorelSysexTest, FindsAParameterOnlyWhenTheWholeOfItLiesInTheData) {
    const Sysex name = BulkDump(0x460000, Bytes(15, 0x20));
    const Sysex change(Hex("F0 43 10 7F 1C 08 20 00 0B 03 F7"));
    struct Case {
        const Sysex* message;
        MidiParam param;
        int pos;
    };
    // Address and offset together name the last of the 15 bytes, so this must give the same
    // position as address 0x46000E without an offset.
    MidiParam offsetParam(0x460000, 1);
    offsetParam.offset = 14;
    const std::vector<Case> cases = {
        {&name, MidiParam(0x460000, 15), 0},   {&name, MidiParam(0x460005, 1), 5},
        {&name, MidiParam(0x46000E, 1), 14},   {&name, offsetParam, 14},
        {&name, MidiParam(0x46000E, 2), -1}, // would run into the checksum
        {&name, MidiParam(0x460010, 1), -1},   {&name, MidiParam(0x460000, 16), -1},
        {&name, MidiParam(0x470000, 1), -1},   {&name, MidiParam(0xFFFFFFFF, 1), -1},
        {&change, MidiParam(0x20000B, 1), 0},  {&change, MidiParam(0x20000B, 2), -1},
        {&change, MidiParam(0x200000, 1), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message->getParameterPos(c.param), c.pos) << std::hex << c.param.address;

    // With no data there is no valid position, not even for a parameter of size 0 at the very
    // start of the block.
    const Sysex empty = BulkDump(0x460000, {});
    EXPECT_EQ(empty.getParameterPos(MidiParam(0x460000, 0)), -1);
    const Sysex request(Hex("F0 43 30 7F 1C 08 20 00 0B F7"));
    EXPECT_EQ(request.getParameterPos(MidiParam(0x20000B, 1)), -1);
    EXPECT_EQ(request.getParameterData(MidiParam(0x20000B, 1)), -1);
}

TEST_F(VorelSysexTest, ReadsAndWritesParametersInBlocksAndChanges) {
    Sysex block = BulkDump(0x460000, Bytes(44, 0));
    // The two UTF-8 bytes of the accented letter become a single question mark, leaving 13
    // characters. The rest of the 15-byte field is filled with spaces, which reading strips again.
    block.setParameterString(MidiParam(0x460000, 15), "Grand \xC3\xA9 Piano");
    EXPECT_EQ(block.getParameterString(MidiParam(0x460000, 15)), "Grand ? Piano");
    EXPECT_EQ(block.dataAt(13), ' ');
    // The nibbles 00 07 08 occupy offsets 0x1E to 0x20. The patch written next starts at 0x20 and
    // replaces the last of them, so the value has to be read back before that.
    block.setParameterData(MidiParam(0x46001E, 3, true), 120);
    EXPECT_EQ(block.getParameterData(MidiParam(0x46001E, 3, true)), 120);
    EXPECT_EQ(block.dataAt(0x1F), 0x07);
    MidiParam reversed(0x460020, 1);
    // A patch takes three bytes, and reversed stores them last byte first: 05 at 0x20 and 3F at
    // 0x22.
    reversed.reversed = true;
    block.setParameterPatch(reversed, Patch::fromBytes(0x3F, 0x02, 0x05));
    EXPECT_EQ(block.dataAt(0x20), 0x05);
    EXPECT_EQ(block.dataAt(0x22), 0x3F);
    EXPECT_EQ(block.getParameterPatch(MidiParam(0x46002A, 1)), Patch()); // runs past the data

    // A dump built afresh from the same data must match to the last byte, which proves that the
    // setters kept the checksum up to date.
    Sysex rebuilt = BulkDump(0x460000, Bytes(block.dataArea().begin(), block.dataArea().end()));
    EXPECT_EQ(BytesOf(block), BytesOf(rebuilt));

    const Sysex change(Hex("F0 43 10 7F 1C 08 46 00 1E 00 07 08 F7"));
    EXPECT_EQ(change.getParameterData(MidiParam(0x46001E, 3, true)), 120);
}

TEST_F(VorelSysexTest, NamesTheModelOfItsOwnMessages) {
    EXPECT_EQ(BulkDump(0x460000, {1}).model(), "VU73/88");
    EXPECT_EQ(Sysex(Hex("F0 43 20 7F 1C 08 0E 7F 00 F7")).model(), "VU73/88");
    // Only the byte after 1C differs, 09 instead of 08, and that is enough for the message to have
    // no model.
    EXPECT_EQ(Sysex(Hex("F0 43 20 7F 1C 09 0E 7F 00 F7")).model(), "");
    EXPECT_EQ(Sysex(Hex("F0 7E 00 06 01 F7")).model(), "");
}

TEST_F(VorelSysexTest, ColoursOnlyParameterChangesShownToTheUser) {
    Sysex change;
    change.createParamChange(MidiParam(0x200014, 1), 1);
    // A coloured message has one run for each byte, so index 9 is the single data byte after the
    // three address bytes.
    EXPECT_EQ(int(change.printColored().size()), int(change.size()));
    EXPECT_EQ(change.printColored()[9], (SysexColorRun{"01 ", 0xE80000}));
    change.createParamChange(MidiParam(0x200012, 1), 1);
    EXPECT_TRUE(change.printColored().empty());
    change.createParamChange(MidiParam(0x200013, 1), 1);
    EXPECT_TRUE(change.printColored().empty());
    EXPECT_TRUE(Sysex(Hex("F0 43 10 7F 1C 08 20 00 14 F7")).printColored().empty());
    EXPECT_TRUE(BulkDump(0x460000, {1}).printColored().empty());
}

// Analysis shows the address and data but leaves out the count and checksum. A message of another
// format falls back to its plain hex text.
TEST_F(VorelSysexTest, DescribesMessagesInOneLine) {
    EXPECT_EQ(BulkDump(0x460000, {1, 2}).printAnalysis(), "   VU73/88 Bulk Dump: 0x460000 01 02");
    EXPECT_EQ(Sysex(Hex("F0 43 10 7F 1C 08 20 00 0B 03 F7")).printAnalysis(),
              "   VU73/88 Parameter Change: 0x20000B 03");
    EXPECT_EQ(Sysex(Hex("F0 43 20 7F 1C 08 0E 7F 00 F7")).printAnalysis(),
              "   VU73/88 Bulk Request: 0x0E7F00");
    EXPECT_EQ(Sysex(Hex("F0 43 30 7F 1C 08 20 00 0B F7")).printAnalysis(),
              "   VU73/88 Parameter Request: 0x20000B");
    EXPECT_EQ(Sysex(Hex("F0 7E 00 06 01 F7")).printAnalysis(), "F0 7E 00 06 01 F7");
}

TEST(VorelIdentity, NamesTheModelAndFirmwareOfAReply) {
    struct Case {
        std::string reply;
        std::string model;
        std::optional<float> version;
    };
    // The model depends on the bytes at indexes 8 and 9, so a 07 after the 59 leaves it empty
    // while the version is still read. The version is 1 plus a tenth of the byte at index 10: 04
    // gives 1.4. A reply cut off before that byte can still name the model.
    const std::vector<Case> cases = {
        {"F0 7E 7F 06 02 43 00 44 5A 06 04 00 00 00 F7", "DA88", 1.4f},
        {"F0 7E 7F 06 02 43 00 44 59 06 05 00 00 00 F7", "VU73", 1.5f},
        {"F0 7E 00 06 02 43 00 44 59 06 00 00 00 00 F7", "VU73", 1.0f},
        {"F0 7E 7F 06 02 43 00 44 59 07 05 00 00 00 F7", "", 1.5f},
        {"F0 7E 7F 06 02 41 00 44 5A 06 05 00 00 00 F7", "", std::nullopt},
        {"F0 7E 7F 06 02 43 00 44 5A 06", "DA88", std::nullopt},
        {"F0 7E 7F 06 02 43 00 44 5A", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckVorelId(Hex(c.reply)), c.model) << c.reply;
        const std::optional<float> version = CheckVorelVersion(Hex(c.reply));
        // Must be an ASSERT: the comparison below dereferences both optionals, and only this check
        // ensures that the expected one holds a value too.
        ASSERT_EQ(version.has_value(), c.version.has_value()) << c.reply;
        if (version)
            EXPECT_FLOAT_EQ(*version, *c.version) << c.reply;
    }
}

// The low nibble of the third byte is ignored, and so is its top bit: 9F still counts as a
// parameter change. A kind without a name is returned as its number, and bytes that are no KV
// message give -1.
TEST(VorelMessageTest, RecognisesKindsWhateverTheDeviceNibble) {
    EXPECT_EQ(VorelMessageKind(Hex("F0 43 05 7F 1C F7")), kVorelBulkDump);
    EXPECT_EQ(VorelMessageKind(Hex("F0 43 9F 7F 1C F7")), kVorelParamChange);
    EXPECT_EQ(VorelMessageKind(Hex("F0 43 40 7F 1C F7")), 0x40);
    EXPECT_EQ(VorelMessageKind(Hex("F0 43 00 7F F7")), -1);
    EXPECT_FALSE(IsVorelMessage(Hex("F0 43 00 7F 1C")));
}

} // namespace
