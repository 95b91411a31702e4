/*
 * Exercises a system exclusive message that holds its bytes together with a layout telling where
 * address and data lie. The layout comes from a format installed globally, so the fixture installs
 * a test format before a message is built and takes it away afterwards. The tests build a block,
 * change it through parameters, texts, buffers or other messages, and compare data area and
 * checksum. Counters in the test format show when an analysis or a checksum calculation took
 * place. The last test runs with no format installed.
 */
#include "midi/messages/Sysex.h"

#include "support/midi/TestSysexFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class GenericSysex : public ::testing::Test {
protected:
    void SetUp() override { SetSysexFormat(&m_format); }
    // The global pointer must be cleared while m_format still exists; otherwise a later test would
    // reach a destroyed format.
    void TearDown() override { SetSysexFormat(nullptr); }

    // A block at 0x1200 with the given data and a right checksum.
    static Sysex Block(Bytes data) {
        Sysex message;
        message.createBulkDump(0x1200, data);
        return message;
    }
    static Bytes Data(const Sysex& m) { return Bytes(m.dataArea().begin(), m.dataArea().end()); }
    // The checksum is the last byte before the closing F7. With four bytes ahead of the data it
    // stands at index 4 plus the data length, which is where the literal indices 7 and 8 in the
    // tests come from.
    static uint8_t Checksum(const Sysex& m) { return m.bytes()[m.bytes().size() - 2]; }

    // F0 7D a1 a0 data... cs F7: a two-byte address.
    TestSysexFormat m_format{2};
};

TEST_F(GenericSysex, AnalysesOnlyWholeMessagesThatAreNotUniversal) {
    // In turn: the two universal IDs 7E and 7F, a message of only four bytes, one without the
    // closing F7, one that does not start with F0, and an empty one. Each must keep the default
    // layout without the format being asked.
    const std::vector<Bytes> ignored = {
        {0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7},
        {0xF0, 0x7F, 0x7D, 0x00, 0x00, 0xF7},
        {0xF0, 0x7D, 0x00, 0xF7},
        {0xF0, 0x7D, 0x12, 0x00, 0x01, 0x00},
        {0x90, 0x7D, 0x12, 0x00, 0x01, 0xF7},
        {},
    };
    for (const Bytes& bytes : ignored) {
        const Sysex message(bytes);
        EXPECT_EQ(message.layout(), SysexLayout{}) << PrintBuffer(bytes);
    }
    EXPECT_EQ(m_format.analysed, 0);
    const Sysex block = Block({1, 2, 3});
    EXPECT_EQ(m_format.analysed, 1);
    EXPECT_EQ(block.dataSize(), 3);
    EXPECT_EQ(block.address(), 0x1200u);
}

TEST_F(GenericSysex, CopiesAreAnalysedAfresh) {
    // The target starts as a universal message with no layout, so a copy that took only the bytes
    // would fail the layout check.
    Sysex target(Bytes{0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});
    const Sysex block = Block({1, 2, 3});
    target.copySysex(block);
    EXPECT_EQ(target, block);
    EXPECT_EQ(target.layout(), block.layout());
    // Copying from null or from the message itself must leave it as it is.
    target.copySysex(nullptr);
    target.copySysex(&target);
    EXPECT_EQ(target.dataSize(), 3);
    Sysex copy;
    copy.createCopy(block);
    EXPECT_EQ(copy.layout(), block.layout());
}

TEST_F(GenericSysex, ReadsAndWritesValuesInSevenBitsOrNibbles) {
    Sysex block = Block({0x01, 0x02, 0x03, 0x00});
    // The parameter's address minus the block's address gives the offset into the data. Three
    // nibbles 1, 2, 3 make 0x123, two 7-bit bytes make 1 * 128 + 2 = 130, and a length of zero
    // reads as 0.
    EXPECT_EQ(block.getParameterData(MidiParam(0x1200, 3, true)), 0x123);
    EXPECT_EQ(block.getParameterData(MidiParam(0x1200, 2)), 130);
    EXPECT_EQ(block.getParameterData(MidiParam(0x1200, 0)), 0);

    // 0x1202 - 0x1200 is offset 2, and 200 = 1 * 128 + 72 becomes 01 48. The first two bytes stay,
    // and the checksum is brought up to date.
    block.setParameterData(MidiParam(0x1202, 2), 200);
    EXPECT_EQ(Data(block), (Bytes{0x01, 0x02, 0x01, 0x48}));
    EXPECT_EQ(Checksum(block), Block({0x01, 0x02, 0x01, 0x48}).bytes()[8]);
}

TEST_F(GenericSysex, NegativeValuesAndMissingParametersWriteNothing) {
    Sysex block = Block({0x01, 0x02});
    const Bytes before(block.bytes().begin(), block.bytes().end());
    // The count is taken after the block is built, so it can only grow if one of the refused
    // writes below reaches the checksum step.
    const int checksums = m_format.checksums;
    block.setParameterData(MidiParam(0x1200, 1), -5);
    block.setParameterData(MidiParam(0x1300, 1), 5);
    block.setParameterData(MidiParam(0xFFFFFFFF, 1), 5);
    block.setParameterPatch(MidiParam(0x1200, 1), Patch(0x010203)); // needs three bytes
    EXPECT_EQ(Bytes(block.bytes().begin(), block.bytes().end()), before);
    EXPECT_EQ(m_format.checksums, checksums);
    EXPECT_EQ(block.getParameterData(MidiParam(0x1300, 1)), -1);
    // This one starts inside the data but ends a byte past it; a partial value is not returned,
    // and -1 marks the failure.
    EXPECT_EQ(block.getParameterData(MidiParam(0x1201, 2)), -1);
    EXPECT_EQ(block.getParameterData(MidiParam(0xFFFFFFFF, 1)), -1);
    EXPECT_EQ(block.getParameterPatch(MidiParam(0x1200, 1)), Patch());
}

TEST_F(GenericSysex, PatchesKeepTheirByteOrder) {
    Sysex block = Block({0, 0, 0, 0});
    // A patch takes three bytes whatever length the parameter gives; here the length is 1.
    // Reversed puts the program first and the bank MSB last, so 3F 02 05 is stored as 05 02 3F,
    // and reading it unreversed yields 0x05023F.
    MidiParam reversed(0x1201, 1);
    reversed.reversed = true;
    block.setParameterPatch(reversed, Patch::fromBytes(0x3F, 0x02, 0x05));
    EXPECT_EQ(Data(block), (Bytes{0x00, 0x05, 0x02, 0x3F}));
    EXPECT_EQ(uint32_t(block.getParameterPatch(reversed)), 0x3F0205u);
    EXPECT_EQ(uint32_t(block.getParameterPatch(MidiParam(0x1201, 1))), 0x05023Fu);

    // Each byte is reduced to seven bits on the way in, so 0xFFFFFF is stored as 7F 7F 7F. The
    // fourth byte keeps its 3F from the write before.
    block.setParameterPatch(MidiParam(0x1200, 1), Patch(0xFFFFFF));
    EXPECT_EQ(Data(block), (Bytes{0x7F, 0x7F, 0x7F, 0x3F}));
}

TEST_F(GenericSysex, TextsArePaddedCutAndReducedToSevenBits) {
    Sysex block = Block(Bytes(15, 0));
    const MidiParam name(0x1200, 15);
    // Eleven characters in a field of fifteen: the rest is filled with spaces, which are dropped
    // again on reading.
    block.setParameterString(name, "Grand Piano");
    EXPECT_EQ(block.readDataText(0, 15), "Grand Piano");
    EXPECT_EQ(Data(block)[14], ' ');
    EXPECT_EQ(block.getParameterString(name), "Grand Piano");

    // Each UTF-8 character outside ASCII turns into a single question mark, however many bytes it
    // has, and the cut to fifteen is made after that: "Caf? ? nine six" is exactly fifteen
    // characters.
    block.setParameterString(name, "Caf\xC3\xA9 \xE2\x82\xAC nine sixteen chars");
    EXPECT_EQ(block.getParameterString(name), "Caf? ? nine six");
    // A continuation byte with no lead byte before it ends the text, while a sequence that breaks
    // off after its lead byte still gives one question mark.
    block.setParameterString(name, "ab\x80xyz");
    EXPECT_EQ(block.getParameterString(name), "ab");
    block.setParameterString(name, "\xF0\x9F");
    EXPECT_EQ(block.getParameterString(name), "?");

    // Both fields end one byte past the fifteen data bytes, and the result is empty rather than a
    // shortened text.
    EXPECT_EQ(block.getParameterString(MidiParam(0x1201, 15)), "");
    EXPECT_EQ(block.readDataText(10, 6), "");
}

TEST_F(GenericSysex, TextFieldOutsideTheDataWritesNothingButUpdatesTheChecksum) {
    Sysex block = Block({'a', 'b', 'c'});
    // Plants a wrong checksum, so that the right one afterwards can only come from writeDataText.
    block.setSysexByte(int(block.size()) - 2, 0x55);
    // Offset 2 plus length 2 ends at 4, past the three data bytes, so no character is written, not
    // even the one that would fit.
    block.writeDataText("xyz", 2, 2, ' ');
    EXPECT_EQ(Data(block), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(Checksum(block), Block({'a', 'b', 'c'}).bytes()[7]);
    block.writeDataText("xyz", 1, 2, '.');
    EXPECT_EQ(Data(block), (Bytes{'a', 'x', 'y'}));
}

TEST_F(GenericSysex, TextsStopAtZeroOrFF) {
    const Sysex block = Block({'a', 'b', 0x00, 'c', ' '});
    EXPECT_EQ(block.readDataText(0, 5), "ab");
    // The trailing space goes, as it would count as padding.
    EXPECT_EQ(block.readDataText(3, 2), "c");
}

TEST_F(GenericSysex, CopiesDataBetweenMessagesAsFarAsBothReach) {
    const Sysex source = Block({1, 2, 3, 4, 5, 6});
    Sysex target = Block({0, 0, 0, 0});
    const int checksums = m_format.checksums;
    // The arguments after the source are the start, the end (not included) and the position in the
    // target. From 3 to 3 is empty, so neither the data nor the checksum is touched.
    target.copyDataFromSysex(source, 3, 3, 1);
    EXPECT_EQ(m_format.checksums, checksums);
    EXPECT_EQ(Data(target), (Bytes{0, 0, 0, 0}));

    // An end of -1 means up to the end of the source; of its six bytes only the four that fit are
    // taken.
    target.copyDataFromSysex(source, 0, -1, 0);
    EXPECT_EQ(Data(target), (Bytes{1, 2, 3, 4}));
    // Source bytes 1 and 2 are copied, and the negative target position counts as 0.
    target.copyDataFromSysex(source, 1, 3, -1);
    EXPECT_EQ(Data(target), (Bytes{2, 3, 3, 4}));
    // The range is pulled in to 0 to 6, and from target position 2 only two bytes still fit.
    target.copyDataFromSysex(source, -5, 99, 2);
    EXPECT_EQ(Data(target), (Bytes{2, 3, 1, 2}));
    EXPECT_EQ(Checksum(target), Block({2, 3, 1, 2}).bytes()[8]);

    Sysex shorter = Block({9, 9});
    shorter.copySysexData(source);
    EXPECT_EQ(Data(shorter), (Bytes{1, 2}));
    Sysex longer = Block({9, 9, 9, 9, 9, 9, 9});
    longer.copySysexData(shorter);
    EXPECT_EQ(Data(longer), (Bytes{1, 2, 9, 9, 9, 9, 9}));
}

TEST_F(GenericSysex, DataBuffersCarryOnlyTheDataArea) {
    Sysex block = Block({1, 2, 3});
    Buffer out;
    block.toDataBuffer(out);
    EXPECT_EQ(Bytes(out.begin(), out.end()), (Bytes{1, 2, 3}));
    // An explicit size wins over the three bytes of data that are there.
    block.toDataBuffer(out, 4);
    EXPECT_EQ(int(out.size()), 4);

    Buffer in;
    in.resize(5, 0xFF);
    // Five bytes are offered to a data area of three: the surplus must not run into the checksum
    // or the closing F7, and each byte loses its top bit.
    block.fromDataBuffer(in);
    EXPECT_EQ(Data(block), (Bytes{0x7F, 0x7F, 0x7F}));
    EXPECT_EQ(block.bytes().back(), 0xF7);

    Bytes copied(5, 0xEE);
    // From offset 1 two bytes are left; the rest of the target is set to zero instead of keeping
    // its 0xEE.
    block.copyDataToBuffer(1, copied);
    EXPECT_EQ(copied, (Bytes{0x7F, 0x7F, 0, 0, 0}));
    // 0x81 is stored as 0x01 at the last data position, and 0x82 falls past the end.
    block.copyDataFromBuffer(2, Bytes{0x81, 0x82});
    EXPECT_EQ(Data(block), (Bytes{0x7F, 0x7F, 0x01}));
}

TEST_F(GenericSysex, ByteAccessOutsideTheMessageChangesNothing) {
    Sysex block = Block({1, 2});
    const Bytes before(block.bytes().begin(), block.bytes().end());
    block.setSysexByte(-1, 5);
    // The size is the first index past the message, so this tests the upper limit exactly, as
    // index 2 does for the two data bytes below.
    block.setSysexByte(int(block.size()), 5);
    block.setDataAt(2, 5);
    block.setDataAt(-1, 5);
    EXPECT_EQ(Bytes(block.bytes().begin(), block.bytes().end()), before);
    EXPECT_EQ(block.dataAt(1), 2);
    EXPECT_EQ(block.dataAt(2), 0);
    EXPECT_EQ(block.dataAt(-1), 0);
    block.setDataAt(0, 0xFF);
    EXPECT_EQ(block.dataAt(0), 0x7F);
}

TEST_F(GenericSysex, AddressIsWrittenBigEndianOverItsField) {
    Sysex block = Block({1});
    block.setAddress(0x3456);
    EXPECT_EQ(block.address(), 0x3456u);
    // The checksum is the negated sum of address and data in seven bits: 0x34 + 0x56 + 1 = 0x8B,
    // which gives 0x75.
    EXPECT_EQ(Checksum(block), uint8_t(0 - (0x34 + 0x56 + 1)) & 0x7F);

    Sysex universal(Bytes{0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});
    universal.setAddress(0x1234);
    // Without an address field the setter does nothing, and reading gives all ones.
    EXPECT_EQ(universal.address(), 0xFFFFFFFFu);
    EXPECT_EQ(universal.bytes()[2], 0x00);
}

TEST_F(GenericSysex, LayoutsReachingPastTheMessageAreCut) {
    Sysex message(Bytes{0xF0, 0x7D, 0x12, 0x00, 0x01, 0x02, 0x00, 0xF7});
    // The address field of four bytes at 6 would end at 10 in a message of eight, so it cannot be
    // read. The data from 5 with a length of 100 is cut to the three bytes that exist.
    message.setLayout({-1, 6, 4, 5, 100, 2});
    EXPECT_EQ(message.address(), 0xFFFFFFFFu);
    EXPECT_EQ(message.dataArea().size(), 3u);
    EXPECT_EQ(message.readDataText(0, 4), "");
    // A negative length counts as no data. In that case even a parameter of length zero fails with
    // -1, unlike in a block that has data.
    message.setLayout({-1, 2, 2, 4, -3, 2});
    EXPECT_TRUE(message.dataArea().empty());
    EXPECT_EQ(message.getParameterData(MidiParam(0x1200, 1)), -1);
    EXPECT_EQ(message.getParameterData(MidiParam(0x1200, 0)), -1);
    Buffer out;
    message.toDataBuffer(out);
    EXPECT_EQ(int(out.size()), 0);
}

TEST_F(GenericSysex, PrintsDataAnalysisAndColours) {
    const Sysex block = Block({0x01, 0x02, 0x03});
    EXPECT_EQ(block.printData(2), "01 02...");
    EXPECT_EQ(block._printAnalysis(), "00001200 : 01 02 03");
    EXPECT_EQ(Sysex(Bytes{0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7})._printAnalysis(), "FFFFFFFF : ");

    const SysexColorText runs = block._printColored();
    // There is one run per byte: F0, 7D, two address bytes, three data bytes, the checksum and F7.
    // The two address bytes have different colours, while the data bytes checked share one.
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_EQ(runs[0], (SysexColorRun{"F0 ", 0x888888}));
    EXPECT_EQ(runs[2], (SysexColorRun{"12 ", 0x20A020}));
    EXPECT_EQ(runs[3], (SysexColorRun{"00 ", 0x2050B8}));
    EXPECT_EQ(runs[4], (SysexColorRun{"01 ", 0xE80000}));
    EXPECT_EQ(runs[6], (SysexColorRun{"03 ", 0xE80000}));
    EXPECT_EQ(runs[8], (SysexColorRun{"F7 ", 0x888888}));
}

TEST(SysexWithoutFormat, FindsNothingAndBuildsNothing) {
    // This test has no fixture, so it sets the state it needs itself instead of relying on what
    // ran before.
    SetSysexFormat(nullptr);
    Sysex message(Bytes{0xF0, 0x43, 0x10, 0x7F, 0x1C, 0x08, 0x20, 0x00, 0x0B, 0x03, 0xF7});
    EXPECT_EQ(message.layout(), SysexLayout{});
    EXPECT_EQ(message.getParameterData(MidiParam(0x20000B, 1)), -1);
    EXPECT_FALSE(message.isValidBulk());
    EXPECT_EQ(message.model(), "");
    // A request that cannot be built also empties the message, although it held eleven bytes
    // before.
    EXPECT_FALSE(message.createBulkRequest(0x7F00));
    EXPECT_EQ(int(message.size()), 0);
    EXPECT_TRUE(message.printColored().empty());
}

} // namespace
