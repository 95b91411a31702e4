/*
 * Checks Buffer, and the free functions that read and write numbers in byte views, against short
 * literal byte lists. The text tests convert to and from hex and pin down how irregular input is
 * split. The number and view tests work at and past the ends, where number access touches just the
 * bytes that exist while write() grows the buffer with zeros. The file tests run in a scratch
 * folder and check that a refused load keeps the buffer's earlier content.
 */
#include "core/values/Buffer.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The uint8_t list makes the compiler reject a constant above 255 instead of cutting it silently.
Buffer Bytes(std::initializer_list<uint8_t> bytes) {
    return Buffer(bytes);
}

struct HexTextCase {
    std::string text;
    Buffer bytes;
};

std::ostream& operator<<(std::ostream& out, const HexTextCase& c) {
    return out << '"' << c.text << '"';
}

class BufferFromHexText : public testing::TestWithParam<HexTextCase> {};

TEST_P(BufferFromHexText, ReadsEachFieldAsOneByte) {
    // Starts with other content so that each case, the empty text included, also shows that the
    // old bytes are replaced.
    Buffer buffer = Bytes({0x55, 0x66});
    buffer.fromString(GetParam().text);
    EXPECT_EQ(buffer, GetParam().bytes) << "text \"" << GetParam().text << "\"";
}

// Every single space ends a field, and an empty field is a zero byte, so a double or trailing
// space adds 00. A field keeps only its last two digits: F043 gives 43 and 1F0 gives F0. A
// character that is no hex digit counts as zero. Text without any characters has no field at all.
INSTANTIATE_TEST_SUITE_P(Cases, BufferFromHexText,
                         testing::Values(HexTextCase{"F0 43 10", Bytes({0xF0, 0x43, 0x10})},
                                         HexTextCase{"F0  43", Bytes({0xF0, 0x00, 0x43})},
                                         HexTextCase{"F0 ", Bytes({0xF0, 0x00})},
                                         HexTextCase{"F043", Bytes({0x43})},
                                         HexTextCase{"", Bytes({})},
                                         HexTextCase{"zz", Bytes({0x00})},
                                         HexTextCase{"1F0 7 f7", Bytes({0xF0, 0x07, 0xF7})}));

struct PrintCase {
    // Counted in bytes, not characters; -1 means no limit.
    int limit;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c) {
    return out << "limit " << c.limit;
}

class BufferToHexText : public testing::TestWithParam<PrintCase> {};

TEST_P(BufferToHexText, PrintsPairsCutAtTheLimit) {
    const Buffer buffer = Bytes({0xF0, 0x43, 0x10, 0x7F});
    EXPECT_EQ(buffer.toString(GetParam().limit), GetParam().text);
    EXPECT_EQ(PrintBufferWithLimit(buffer, GetParam().limit), GetParam().text);
}

// The dots appear only when something was left out, directly after the last pair. With four bytes,
// limits of 4 and 9 print everything, 2 keeps two pairs, and 0 leaves just the dots.
INSTANTIATE_TEST_SUITE_P(Cases, BufferToHexText,
                         testing::Values(PrintCase{-1, "F0 43 10 7F"}, PrintCase{4, "F0 43 10 7F"},
                                         PrintCase{9, "F0 43 10 7F"}, PrintCase{2, "F0 43..."},
                                         PrintCase{0, "..."}));

TEST(BufferText, EmptyBufferPrintsAsEmptyText) {
    EXPECT_EQ(Buffer().toString(), "");
    // A limit of 0 adds no dots here, because nothing is cut from an empty buffer.
    EXPECT_EQ(Buffer().toString(0), "");
    EXPECT_EQ(PrintBuffer(Buffer()), "");
}

TEST(BufferText, PrintBufferNeverCuts) {
    Buffer buffer;
    buffer.resize(300, 0xAB);
    const std::string text = PrintBuffer(buffer);
    // Three characters per byte, less the space that does not follow the last pair: 899.
    EXPECT_EQ(text.size(), 300u * 3 - 1);
    EXPECT_EQ(text.substr(0, 6), "AB AB ");
    EXPECT_EQ(text.substr(text.size() - 2), "AB");
}

TEST(BufferText, CompactFormsRoundTripAndReadAnOddDigitAsAByte) {
    EXPECT_EQ(Bytes({0x0A, 0xFF}).toCompactString(), "0AFF");
    EXPECT_EQ(PrintCompactBuffer(Bytes({0x00, 0x7f})), "007F");
    Buffer buffer;
    // Digits are taken in pairs from the left, so 0AF splits into 0A and a lone F, read as 0F.
    buffer.fromCompactString("0AF");
    EXPECT_EQ(buffer, Bytes({0x0A, 0x0F}));
    // A character that is no digit still takes up its place in the pair: f0, then x7 with x as
    // zero, gives 07.
    buffer.fromCompactString("f0x7");
    EXPECT_EQ(buffer, Bytes({0xF0, 0x07}));
    buffer.fromCompactString("");
    EXPECT_TRUE(buffer.empty());
}

TEST(BufferText, HexTextRoundTripsEveryByteValue) {
    Buffer all;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<uint8_t>(i));
    Buffer back;
    back.fromString(all.toString());
    EXPECT_EQ(back, all);
    back.fromCompactString(all.toCompactString());
    EXPECT_EQ(back, all);
}

// Bytes past the end take no place in the number, rather than being read as zeros: readUINT(3)
// finds 44 55 and returns 0x4455, not 0x44550000. From the size onwards, or at a negative offset,
// the result is 0.
TEST(BufferNumbers, ReadsBigAndLittleEndianAndOnlyTheBytesThatExist) {
    const Buffer buffer = Bytes({0x11, 0x22, 0x33, 0x44, 0x55});
    EXPECT_EQ(buffer.readWORD(0), 0x1122);
    EXPECT_EQ(buffer.readUINT(1), 0x22334455u);
    EXPECT_EQ(buffer.readWORD_R(0), 0x2211);
    EXPECT_EQ(buffer.readUINT_R(0), 0x44332211u);
    EXPECT_EQ(buffer.readWORD(4), 0x55);
    EXPECT_EQ(buffer.readUINT(3), 0x4455u);
    EXPECT_EQ(buffer.readUINT_R(3), 0x5544u);
    EXPECT_EQ(buffer.readUINT(5), 0u);
    EXPECT_EQ(buffer.readWORD(-1), 0);
    EXPECT_EQ(Bytes({0x34, 0x12}).readWORD_R(0), 0x1234);
}

struct StoreCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*store)(Buffer&);
    Buffer expected;
};

std::ostream& operator<<(std::ostream& out, const StoreCase& c) {
    return out << c.name;
}

class BufferStores : public testing::TestWithParam<StoreCase> {};

// The buffer keeps its five bytes in every case; a store that reaches past the end is clipped and
// never grows it.
TEST_P(BufferStores, WriteOverExistingDataOnly) {
    Buffer buffer = Bytes({0, 0, 0, 0, 0});
    GetParam().store(buffer);
    EXPECT_EQ(buffer, GetParam().expected) << GetParam().name;
}

// A clipped store keeps the low bytes of the value, matching what a clipped read returns. UINT at
// 3 has room for two bytes and writes 33 44, which readUINT(3) would give back as 0x3344; the R
// form writes the same two as 44 33. Starting at the size or before 0 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BufferStores,
    testing::Values(StoreCase{"UINT at 1", [](Buffer& b) { b.writeUINT(1, 0x11223344); },
                              Bytes({0, 0x11, 0x22, 0x33, 0x44})},
                    StoreCase{"UINT two before end", [](Buffer& b) { b.writeUINT(3, 0x11223344); },
                              Bytes({0, 0, 0, 0x33, 0x44})},
                    StoreCase{"UINT_R two before end",
                              [](Buffer& b) { b.writeUINT_R(3, 0x11223344); },
                              Bytes({0, 0, 0, 0x44, 0x33})},
                    StoreCase{"WORD at last", [](Buffer& b) { b.writeWORD(4, 0xABCD); },
                              Bytes({0, 0, 0, 0, 0xCD})},
                    StoreCase{"WORD_R at last", [](Buffer& b) { b.writeWORD_R(4, 0xABCD); },
                              Bytes({0, 0, 0, 0, 0xCD})},
                    StoreCase{"WORD_R at 0", [](Buffer& b) { b.writeWORD_R(0, 0xABCD); },
                              Bytes({0xCD, 0xAB, 0, 0, 0})},
                    StoreCase{"UINT at size", [](Buffer& b) { b.writeUINT(5, 0x11223344); },
                              Bytes({0, 0, 0, 0, 0})},
                    StoreCase{"WORD at -1", [](Buffer& b) { b.writeWORD(-1, 0x1122); },
                              Bytes({0, 0, 0, 0, 0})}));

// A length that is too long is cut to what is left, and leaving it out means up to the end. A
// negative start gives an empty view; it is not moved up to 0.
TEST(BufferViews, SubspanStopsAtTheEndAndIsEmptyOutside) {
    const Buffer buffer = Bytes({1, 2, 3, 4, 5});
    const ByteSpan tail = buffer.subspan(2, 100);
    EXPECT_EQ(std::vector<uint8_t>(tail.begin(), tail.end()), (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_EQ(buffer.subspan(1, 2).size(), 2u);
    EXPECT_EQ(buffer.subspan(1).size(), 4u);
    EXPECT_TRUE(buffer.subspan(5, 1).empty());
    EXPECT_TRUE(buffer.subspan(-1, 2).empty());
}

// The copy is as long as the shorter side. From offset 1 two bytes remain for four places, so the
// last two keep their 9. Starting at the size copies nothing, and out[0] still holds the 2 from
// before.
TEST(BufferViews, ReadCopiesWhatBothSidesHold) {
    const Buffer buffer = Bytes({1, 2, 3});
    uint8_t out[4] = {9, 9, 9, 9};
    buffer.read(1, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{2, 3, 9, 9}));
    buffer.read(3, out);
    EXPECT_EQ(out[0], 2);
}

// Offset 4 in a two-byte buffer leaves positions 2 and 3 to be filled with zeros. A negative
// offset is ignored, and a write inside the buffer leaves the bytes behind it alone.
TEST(BufferViews, WritePastTheEndGrowsWithZeros) {
    Buffer buffer = Bytes({1, 2});
    const uint8_t one[] = {7};
    buffer.write(4, one);
    EXPECT_EQ(buffer, Bytes({1, 2, 0, 0, 7}));
    buffer.write(-1, one);
    EXPECT_EQ(buffer.size(), 5);
    const uint8_t two[] = {8, 9};
    buffer.write(0, two);
    EXPECT_EQ(buffer, Bytes({8, 9, 0, 0, 7}));
}

TEST(BufferViews, TextStopsAtZeroOrFFAndNeverGrows) {
    EXPECT_EQ(Bytes({'A', 'B', 'C', 0, 'D', 'E'}).readText(0), "ABC");
    EXPECT_EQ(Bytes({'A', 'B', 0xFF, 'C'}).readText(0, -1), "AB");
    EXPECT_EQ(Bytes({'A', 'B', 'C'}).readText(1, 1), "B");
    EXPECT_EQ(Bytes({'A'}).readText(1), "");
    Buffer buffer = Bytes({0, 0, 0});
    // Two bytes are free from offset 1, so the z is dropped.
    buffer.writeText(1, "xyz");
    EXPECT_EQ(buffer, Bytes({0, 'x', 'y'}));
    buffer.writeText(3, "q");
    EXPECT_EQ(buffer.size(), 3);
}

// WriteValue fills the whole view with the number at its right end and zeros in front; the R form
// starts at the left and puts the zeros behind. Reading a view of more than four bytes keeps the
// low 32 bits: the last four bytes in the big-endian form, the first four in the other. An empty
// view reads as 0.
TEST(ByteViewValues, ReadAndWriteWholeViews) {
    uint8_t three[3] = {9, 9, 9};
    WriteValue(three, 0x0102);
    EXPECT_EQ(Buffer(ByteSpan(three)), Bytes({0, 1, 2}));
    EXPECT_EQ(ReadValue(three), 0x102u);
    EXPECT_EQ(ReadValueR(Bytes({2, 1})), 0x102u);
    uint8_t six[6];
    WriteValue(six, 0xAABBCCDD);
    EXPECT_EQ(Buffer(ByteSpan(six)), Bytes({0, 0, 0xAA, 0xBB, 0xCC, 0xDD}));
    EXPECT_EQ(ReadValue(six), 0xAABBCCDDu);
    WriteValueR(six, 0xAABBCCDD);
    EXPECT_EQ(Buffer(ByteSpan(six)), Bytes({0xDD, 0xCC, 0xBB, 0xAA, 0, 0}));
    EXPECT_EQ(ReadValueR(six), 0xAABBCCDDu);
    EXPECT_EQ(ReadValue(Bytes({1, 2, 3, 4, 5})), 0x02030405u);
    EXPECT_EQ(ReadValueR(Bytes({1, 2, 3, 4, 5})), 0x04030201u);
    EXPECT_EQ(ReadValue({}), 0u);
}

// Sixteen bytes must not need more capacity than that, while 1000 go beyond the inline room. The
// copy is made from the large one to show that its bytes are duplicated and not shared.
TEST(BufferStorage, KeepsSixteenBytesInlineAndCopiesByValue) {
    Buffer small;
    small.resize(16, 1);
    EXPECT_LE(small.capacity(), 16u);
    Buffer big;
    big.resize(1000, 2);
    Buffer copy = big;
    copy[0] = 3;
    EXPECT_EQ(big[0], 2);
    big.resize(3);
    EXPECT_EQ(big, Bytes({2, 2, 2}));
}

TEST(BufferFiles, SavesAndLoadsTheWholeFile) {
    ScratchFolder folder;
    Buffer bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7));
    ASSERT_TRUE(bytes.toFile(folder / "dump.syx"));
    Buffer back = Bytes({1});
    ASSERT_TRUE(back.fromFile(folder / "dump.syx"));
    EXPECT_EQ(back, bytes);
}

TEST(BufferFiles, MissingFileLeavesTheBufferAndUnwritablePathFails) {
    ScratchFolder folder;
    Buffer buffer = Bytes({1, 2});
    EXPECT_FALSE(buffer.fromFile(folder / "missing"));
    EXPECT_EQ(buffer, Bytes({1, 2}));
    // toFile does not create the folders missing from the path; it returns false.
    EXPECT_FALSE(buffer.toFile(folder / "no/such/folder/x.syx"));
}

// On Linux a folder can be opened for reading and fails only at the read itself, so a successful
// open is not enough to go by.
TEST(BufferFiles, AFolderIsNoFileAndLeavesTheBuffer) {
    ScratchFolder folder;
    Buffer buffer = Bytes({1, 2});
    EXPECT_FALSE(buffer.fromFile(folder.path()));
    EXPECT_EQ(buffer, Bytes({1, 2}));
}

TEST(BufferFiles, AFileTooLargeForABufferOrItsKindIsRefusedUnread) {
    ScratchFolder folder;
    // Beyond what an int can count: read, it would wrap to nothing and report success.
    const std::string huge = folder.sparseFile("huge.syx", uint64_t(INT32_MAX) + 2);
    // With an empty path the load below would fail anyway, and the test would pass without having
    // tried a large file.
    ASSERT_FALSE(huge.empty());
    Buffer buffer = Bytes({1, 2});
    EXPECT_FALSE(buffer.fromFile(huge));
    EXPECT_EQ(buffer, Bytes({1, 2}));
    // A bound of the file's kind; one at the bound is read.
    EXPECT_FALSE(buffer.fromFile(folder.sparseFile("over.syx", 1001), 1000));
    EXPECT_EQ(buffer, Bytes({1, 2}));
    // The bound is inclusive: 1000 bytes are read with a bound of 1000, while 1001 were refused
    // and left the two old bytes in place.
    EXPECT_TRUE(buffer.fromFile(folder.sparseFile("at.syx", 1000), 1000));
    EXPECT_EQ(buffer.size(), 1000);
}

} // namespace
