/*
 * Checks the exact bytes an Archive produces and how it behaves at the edges: values are written,
 * compared as hex text and read back. A table of layouts runs twice, once in memory and once
 * through a file, and a table of damaged counts does the same. In memory one Archive both writes
 * and reads, so a seek(0) comes between; through a file, the writer must be gone before a reader
 * opens the path. Further tests cover size fields, padding, replacing an existing file on close,
 * temporary files and closed archives.
 */
#include "core/values/Archive.h"

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Takes the whole content whatever the current offset, so it can be called straight after writing.
// On a file being read the offset is kept, which is why the file round trip can call this first
// and then read without a seek.
std::string Hex(Archive& ar) {
    Buffer bytes;
    ar.toBuffer(bytes);
    return bytes.toString();
}

// Fields must be separated by exactly one space: a doubled or trailing space would add a 00 byte
// to the test data.
Buffer Bytes(const char* hex) {
    Buffer b;
    b.fromString(hex);
    return b;
}

// Reads the path with a separate Buffer, so it shows what is on disk rather than what an open
// Archive still holds. A missing file fails the test but does not stop it; the text is then empty.
std::string FileHex(const std::string& path) {
    Buffer bytes;
    EXPECT_TRUE(bytes.fromFile(path)) << path;
    return bytes.toString();
}

// Directory iteration has no defined order, so the names are sorted before being compared with a
// fixed list.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One value: how it is written, its exact bytes, and the check of reading it back.
struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    Archive::Format format;
    std::function<void(Archive&)> write;
    // Compared as text with Buffer::toString, so it needs upper-case pairs with single spaces
    // between them.
    const char* hex;
    // Must consume every byte the write produced, because the tests then check for the end of the
    // data.
    std::function<void(Archive&)> readBack;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.name;
}

// The type of the argument picks the operator<< overload and so the width: 1 is an int and takes
// four bytes, uint16_t(0x1234) takes two. The value is captured by copy because the lambda sits in
// a static table and outlives the argument.
template <typename T>
std::function<void(Archive&)> Writes(T value) {
    return [value](Archive& ar) { ar << value; };
}

// T must match the type given to Writes, or a different number of bytes is read. EXPECT_EQ does
// not leave the lambda on failure, so the caller's checks still run.
template <typename T>
std::function<void(Archive&)> ReadsBack(T expected) {
    return [expected](Archive& ar) {
        T value{};
        ar >> value;
        EXPECT_EQ(value, expected);
    };
}

const Archive::Format N = Archive::Normal;
const Archive::Format M = Archive::MFC;

const LayoutCase kLayouts[] = {
    {"IntNormal", N, Writes(1), "00 00 00 01", ReadsBack(1)},
    {"IntMfc", M, Writes(1), "01 00 00 00", ReadsBack(1)},
    {"NegativeIntMfc", M, Writes(-2), "FE FF FF FF", ReadsBack(-2)},
    {"WordNormal", N, Writes(uint16_t(0x1234)), "12 34", ReadsBack(uint16_t(0x1234))},
    {"WordMfc", M, Writes(uint16_t(0x1234)), "34 12", ReadsBack(uint16_t(0x1234))},
    {"ByteMfc", M, Writes(uint8_t(0x9A)), "9A", ReadsBack(uint8_t(0x9A))},
    {"StringNormal", N, Writes(std::string("ABC")), "41 42 43 00", ReadsBack(std::string("ABC"))},
    {"StringMfc", M, Writes(std::string("ABC")), "03 41 42 43", ReadsBack(std::string("ABC"))},
    {"EmptyStringNormal", N, Writes(std::string()), "00", ReadsBack(std::string())},
    {"EmptyStringMfc", M, Writes(std::string()), "00", ReadsBack(std::string())},
    {"BufferNormal", N, Writes(Bytes("F0 7F")), "00 00 00 02 F0 7F", ReadsBack(Bytes("F0 7F"))},
    {"BufferMfc", M, Writes(Bytes("F0 7F")), "02 00 00 00 F0 7F", ReadsBack(Bytes("F0 7F"))},
    {"DateNormal", N, Writes(Date{17, 5, 2024}), "00 00 00 11 00 00 00 05 00 00 07 E8",
     ReadsBack(Date{17, 5, 2024})},
    {"DateMfc", M, Writes(Date{17, 5, 2024}), "11 00 00 00 05 00 00 00 E8 07 00 00",
     ReadsBack(Date{17, 5, 2024})},
    {"DateTimeNormal", N, Writes(DateTime{{17, 5, 2024}, 13, 5, 9}),
     "32 30 32 34 2D 30 35 2D 31 37 20 31 33 3A 30 35 3A 30 39 00",
     ReadsBack(DateTime{{17, 5, 2024}, 13, 5, 9})},
    {"DateTimeMfc", M, Writes(DateTime{{17, 5, 2024}, 13, 5, 9}),
     "13 32 30 32 34 2D 30 35 2D 31 37 20 31 33 3A 30 35 3A 30 39",
     ReadsBack(DateTime{{17, 5, 2024}, 13, 5, 9})},
    {"CurrencyNormal", N, Writes(Currency(12.34)), "00 00 04 D2", ReadsBack(Currency(12.34))},
    {"CurrencyMfc", M, Writes(Currency(-0.5)), "CE FF FF FF", ReadsBack(Currency(-0.5))},
    {"ValueIgnoresFormat", M, [](Archive& ar) { ar.writeValue(0x123456, 3); }, "12 34 56",
     [](Archive& ar) { EXPECT_EQ(ar.readValue(3), 0x123456u); }},
    {"ValueRIgnoresFormat", N, [](Archive& ar) { ar.writeValueR(0x123456, 3); }, "56 34 12",
     [](Archive& ar) { EXPECT_EQ(ar.readValueR(3), 0x123456u); }},
    {"TextCut", N, [](Archive& ar) { ar.writeText("ABCDE", 3); }, "41 42 43",
     [](Archive& ar) { EXPECT_EQ(ar.readText(3), "ABC"); }},
    {"TextPadded", M, [](Archive& ar) { ar.writeText("ABCDE", 7); }, "41 42 43 44 45 00 00",
     [](Archive& ar) { EXPECT_EQ(ar.readText(7), "ABCDE"); }},
    {"MfcStringInNormal", N, [](Archive& ar) { ar.write_mfc_string("AB"); }, "02 41 42",
     [](Archive& ar) { EXPECT_EQ(ar.read_mfc_string(), "AB"); }},
};

class ArchiveLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ArchiveLayout, WritesExactBytesInMemoryAndReadsThemBack) {
    const LayoutCase& c = GetParam();
    Archive ar;
    ar.setFormat(c.format);
    c.write(ar);
    EXPECT_EQ(Hex(ar), c.hex);
    // Writing left the offset at the end, so reading has to start over from zero.
    ar.seek(0);
    c.readBack(ar);
    // Together with the matching value this shows that the read took exactly as many bytes as the
    // write made.
    EXPECT_TRUE(ar.eof());
    EXPECT_FALSE(ar.failed());
}

TEST_P(ArchiveLayout, RoundTripsThroughAFile) {
    const LayoutCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder / "value.bin";
    {
        // The inner block destroys the writer before the file is opened for reading; the bytes
        // appear under this path only once the archive is closed.
        Archive out;
        ASSERT_TRUE(out.writeFile(path));
        out.setFormat(c.format);
        c.write(out);
    }
    Archive in;
    ASSERT_TRUE(in.readFile(path));
    // The bytes on disk are the bare value with no mark of the format, so the reader must be told
    // the same one as the writer.
    in.setFormat(c.format);
    EXPECT_EQ(Hex(in), c.hex);
    c.readBack(in);
    EXPECT_FALSE(in.failed());
    // Taken before size() is called, since size() rewinds a file being read. With both calls
    // inside EXPECT_EQ their order would be unspecified and the offset could already be 0.
    const int64_t end = in.pos();
    EXPECT_EQ(end, in.size());
}

INSTANTIATE_TEST_SUITE_P(Values, ArchiveLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    uint32_t value;
    const char* hex;
};

class VarLength : public testing::TestWithParam<NumberCase> {};

TEST_P(VarLength, WritesMidiGroupsAndReadsThemBack) {
    Archive ar;
    ar.writeVarLength(GetParam().value);
    EXPECT_EQ(Hex(ar), GetParam().hex);
    ar.seek(0);
    EXPECT_EQ(ar.readVarLength(), GetParam().value);
}

// Each byte carries seven bits, highest group first, and all but the last have the top bit set. So
// 127 fits in one byte, while 128 is 1 * 128 + 0 and becomes 81 00. 0x0FFFFFFF fills all 28 bits
// that four bytes can carry.
INSTANTIATE_TEST_SUITE_P(Values, VarLength,
                         testing::Values(NumberCase{0, "00"}, NumberCase{127, "7F"},
                                         NumberCase{128, "81 00"}, NumberCase{0x3FFF, "FF 7F"},
                                         NumberCase{0x4000, "81 80 00"},
                                         NumberCase{0x0FFFFFFF, "FF FF FF 7F"}));

struct FloatCase {
    double value;
    const char* hex;
};

class Float80 : public testing::TestWithParam<FloatCase> {};

// The comparison after reading is exact: the 64-bit mantissa has room for all 53 bits of a double,
// so nothing may be lost on the way.
TEST_P(Float80, WritesExtendedPrecisionAndReadsItBack) {
    Archive ar;
    ar.setMFC(); // the layout does not matter
    ar.writeFloat80(GetParam().value);
    EXPECT_EQ(Hex(ar), GetParam().hex);
    ar.seek(0);
    EXPECT_EQ(ar.readFloat80(), GetParam().value);
}

// Two bytes hold the sign and an exponent biased by 16383, then eight hold the mantissa with its
// leading one written out. 44100 is 0xAC44 with exponent 15, so 16383 + 15 gives 40 0E, followed
// by AC 44. For 0.1 the mantissa ends in D0 00 because a double has no more bits to give.
INSTANTIATE_TEST_SUITE_P(Values, Float80,
                         testing::Values(FloatCase{44100.0, "40 0E AC 44 00 00 00 00 00 00"},
                                         FloatCase{1.0, "3F FF 80 00 00 00 00 00 00 00"},
                                         FloatCase{0.0, "00 00 00 00 00 00 00 00 00 00"},
                                         FloatCase{-1.0, "BF FF 80 00 00 00 00 00 00 00"},
                                         FloatCase{0.1, "3F FB CC CC CC CC CC CC D0 00"},
                                         FloatCase{HUGE_VAL, "7F FF 00 00 00 00 00 00 00 00"}));

// The sign is kept, so a negated NaN comes back as negative infinity. The readback can be compared
// with EXPECT_EQ only because it is no longer NaN, which equals nothing.
TEST(Float80, NotANumberIsStoredAsInfinity) {
    Archive ar;
    ar.writeFloat80(-std::nan(""));
    EXPECT_EQ(Hex(ar), "FF FF 00 00 00 00 00 00 00 00");
    ar.seek(0);
    EXPECT_EQ(ar.readFloat80(), -HUGE_VAL);
}

TEST(ArchiveCurrency, RoundsToTheNearestHundredthInsteadOfCuttingACent) {
    // 0.29 * 100 is slightly below 29 in a double, so cutting would give 28. 1.005 is itself
    // stored slightly below its written value and therefore rounds to 100, not 101. Amounts beyond
    // the range of an int stop at its limits instead of wrapping.
    const std::pair<double, int> cases[] = {{0.29, 29},      {12.349, 1235},  {12.344, 1234},
                                            {-0.5, -50},     {-0.29, -29},    {1.005, 100},
                                            {1e12, INT_MAX}, {-1e12, INT_MIN}};
    for (const auto& [amount, hundredths] : cases) {
        Archive ar;
        ar << Currency(amount);
        ar.seek(0);
        int stored = 0;
        // Reading the same four bytes as an int exposes the stored hundredths directly, without
        // Currency's own conversion back.
        ar >> stored;
        EXPECT_EQ(stored, hundredths) << amount;
    }
    Archive ar;
    ar << 29;
    ar.seek(0);
    Currency back;
    ar >> back;
    // Compared without tolerance: 29 hundredths must come back as the very double that the literal
    // 0.29 denotes.
    EXPECT_EQ(back.get(), 0.29);
}

TEST(ArchiveRead, TextEndsAtZeroOrFFAndCountsConsumeTheWholeField) {
    Archive ar;
    ar.fromBuffer(Bytes("41 42 FF 43"));
    // With -1 the text runs up to a terminator, and the terminator is consumed too: two letters
    // plus FF leave the offset at 3.
    EXPECT_EQ(ar.readText(-1), "AB");
    EXPECT_EQ(ar.pos(), 3);
    ar.fromBuffer(Bytes("41 00 42 43"));
    // With a count the text still stops at the 00, but the offset moves over all four bytes, so
    // the next field starts in the right place.
    EXPECT_EQ(ar.readText(4), "A");
    EXPECT_EQ(ar.pos(), 4);
    // At the end of the data, counts of zero and below give empty text without marking a failure,
    // whereas a positive count that does not fit does.
    EXPECT_EQ(ar.readText(0), "");
    EXPECT_EQ(ar.readText(-2), "");
    EXPECT_FALSE(ar.failed());
}

// The length byte and its three characters use up the data exactly. A bounds check that is off by
// one would refuse this string or drop its last letter.
TEST(ArchiveRead, MfcStringEndingAtTheLastByteReadsWhole) {
    Archive ar;
    ar.fromBuffer(Bytes("03 41 42 43"));
    EXPECT_EQ(ar.read_mfc_string(), "ABC");
    EXPECT_TRUE(ar.eof());
    EXPECT_FALSE(ar.failed());
}

// Missing low bytes count as zero, so AB CD reads as 0xABCD0000, and the offset still moves by the
// full four bytes. Unlike a count that does not fit, running out of bytes inside a number is not a
// failure.
TEST(ArchiveRead, NumbersPastTheEndReadAsZeroAndMoveOn) {
    Archive ar;
    ar.fromBuffer(Bytes("AB CD"));
    int value = -1;
    ar >> value;
    EXPECT_EQ(static_cast<uint32_t>(value), 0xABCD0000u);
    EXPECT_EQ(ar.pos(), 4);
    ar >> value;
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ar.pos(), 8);
    EXPECT_TRUE(ar.eof());
    // The offset is allowed to run past the size, here 8 against 2 bytes of data, and reached()
    // goes by that offset.
    EXPECT_TRUE(ar.reached(8));
    EXPECT_FALSE(ar.failed());
}

// The length byte counts towards the even total: 1 + 2 bytes for AB need one 00 as filler, while 1
// + 3 for ABC need none.
TEST(ArchiveRead, PascalStringsKeepAnEvenLength) {
    Archive ar;
    ar.fromBuffer(Bytes("02 41 42 00 03 41 42 43"));
    EXPECT_EQ(ar.read_pstring(), "AB");
    EXPECT_EQ(ar.pos(), 4);
    EXPECT_EQ(ar.read_pstring(), "ABC");
    EXPECT_EQ(ar.pos(), 8);
}

TEST(ArchiveRead, ClosedArchiveReadsNothingAndIgnoresWrites) {
    Archive ar;
    ar.close();
    ar << 5 << std::string("x");
    // Starts non-zero to show that a read from a closed archive sets the variable to 0 rather than
    // leaving it alone.
    int value = 7;
    ar >> value;
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ar.readString(), "");
    EXPECT_EQ(ar.read_mfc_string(), "");
    EXPECT_EQ(ar.readVarLength(), 0u);
    EXPECT_FALSE(ar.isOpen());
    EXPECT_TRUE(ar.eof());
    // Reopened as a memory buffer, the archive must start empty; the two ignored writes may not
    // turn up here.
    ar.openBuffer();
    EXPECT_EQ(ar.size(), 0);
}

// willPutSize reserves four bytes, and putSize later fills them with the number of bytes that
// follow, not counting the field itself. The R form turns only the count around: the 7 after it
// stays high byte first.
TEST(ArchiveSizes, PutSizeFillsTheCountOfBytesWrittenAfterTheField) {
    Archive ar;
    ar.willPutSize();
    ar << 7;
    EXPECT_EQ(ar.putSize(), 4);
    EXPECT_EQ(Hex(ar), "00 00 00 04 00 00 00 07");

    Archive little;
    little.willPutSize();
    little << 7;
    little.putSizeR();
    EXPECT_EQ(Hex(little), "04 00 00 00 00 00 00 07");
}

// Marks behave like a stack. The outer field is at 0 to 3, the byte 01 at 4, the inner field at 5
// to 8 and its two bytes at 9 and 10. The first putSize closes the inner mark with 2; the second
// counts everything after offset 4, the inner field included: 1 + 4 + 2 = 7.
TEST(ArchiveSizes, NestedMarksPatchTheInnerFieldFirstAlsoInAFile) {
    ScratchFolder folder;
    const std::string path = folder / "chunks.bin";
    {
        Archive ar;
        ASSERT_TRUE(ar.writeFile(path));
        ar.willPutSize();
        ar << uint8_t(1);
        ar.willPutSize();
        ar << uint16_t(2);
        EXPECT_EQ(ar.putSize(), 2);
        EXPECT_EQ(ar.putSize(), 7);
        // Patching has to return the offset to the end; otherwise this byte would overwrite data
        // already written. It belongs to neither count.
        ar << uint8_t(9);
    }
    Archive in;
    ASSERT_TRUE(in.readFile(path));
    EXPECT_EQ(Hex(in), "00 00 00 07 01 00 00 00 02 00 02 09");
}

// Five bytes need three zeros to reach 8. At a multiple already, a second writePad adds nothing.
// readPad only moves the offset, from 5 to 8.
TEST(ArchivePads, WritePadAndReadPadGoToTheNextMultiple) {
    Archive ar;
    ar.fill(0x11, 5);
    ar.writePad(4);
    EXPECT_EQ(Hex(ar), "11 11 11 11 11 00 00 00");
    ar.writePad(4);
    EXPECT_EQ(ar.size(), 8);
    ar.seek(5);
    ar.readPad(4);
    EXPECT_EQ(ar.pos(), 8);
}

// Seeking past the end is allowed; the gap is filled with zeros once something is written there.
// fromBuffer copies over the start of the existing bytes and puts the offset back to 0.
TEST(ArchiveMemory, WritesBeyondTheEndGrowWithZeros) {
    Archive ar;
    ar.seek(2);
    ar << uint8_t(0x7F);
    EXPECT_EQ(Hex(ar), "00 00 7F");
    ar.fromBuffer(Bytes("01"));
    EXPECT_EQ(Hex(ar), "01 00 7F"); // a longer memory buffer is not shortened
    EXPECT_EQ(ar.pos(), 0);
}

TEST(ArchiveFile, ToBufferReturnsTheWholeFileAndKeepsTheOffset) {
    ScratchFolder folder;
    const std::string path = folder / "whole.bin";
    ASSERT_TRUE(Bytes("01 02 03 04").toFile(path));
    Archive ar;
    ASSERT_TRUE(ar.readFile(path));
    EXPECT_EQ(ar.filename(), path);
    ar.skip(2);
    Buffer all;
    ar.toBuffer(all);
    EXPECT_EQ(all.toString(), "01 02 03 04");
    // The offset, remaining() and eof() are checked before size(), which would reset them.
    EXPECT_EQ(ar.pos(), 2);
    EXPECT_EQ(ar.remaining(), 2);
    EXPECT_FALSE(ar.eof());
    EXPECT_EQ(ar.size(), 4);
    EXPECT_EQ(ar.pos(), 0); // size rewinds a file being read
    ar.skip(2);
    ar.gotoEof();
    EXPECT_TRUE(ar.eof());
    ar.close();
    EXPECT_EQ(ar.filename(), "");
    // A failed open leaves the archive closed and does not throw.
    EXPECT_FALSE(ar.readFile(folder / "missing.bin"));
    EXPECT_FALSE(ar.isOpen());
}

// An archive that writes over an existing file.
class ArchiveOverwrite : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Bytes("0A 0B").toFile(path)); }
    // Must stay above path, whose initializer uses it. Members are destroyed in reverse order, so
    // ar closes while the folder object is still there.
    ScratchFolder folder;
    std::string path = folder / "library.bin";
    Archive ar;
};

TEST_F(ArchiveOverwrite, TheNewFileReplacesTheOldOneOnlyWhenClosed) {
    ASSERT_TRUE(ar.writeFile(path));
    EXPECT_EQ(ar.filename(), path);
    ar << 1;
    ar.seek(0); // pushes the bytes out: a crash from here on must still find the old file
    EXPECT_EQ(FileHex(path), "0A 0B");
    ar.close();
    EXPECT_FALSE(ar.failed());
    EXPECT_EQ(FileHex(path), "00 00 00 01");
    // The name list would also show a working file left beside the target.
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"library.bin"});
}

TEST_F(ArchiveOverwrite, AWriteTheDiskRefusesLeavesTheOldFileWholeAndReportsFailure) {
    // A file-size limit fails the writes as a full disk would: either while the archive
    // writes, or only when close pushes out the last buffered bytes.
    const struct {
        const char* what;
        int bytes;
    } cases[] = {{"refused while writing", 100000}, {"refused at close", 3000}};
    for (const auto& c : cases) {
        // The same Archive is used for both rounds, so opening must work again after the failed
        // round before it.
        ASSERT_TRUE(ar.writeFile(path));
        {
            // Lives in the inner block so that it covers the fill and the close, and is gone
            // before the checks.
            kvtest::FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.active());
            ar.fill(0x55, c.bytes);
            ar.close();
        }
        // The error has to outlast close(): for the smaller size it arises only there, so a caller
        // must ask after closing.
        EXPECT_TRUE(ar.failed()) << c.what;
        EXPECT_EQ(FileHex(path), "0A 0B") << c.what;
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"library.bin"}) << c.what;
    }
}

TEST(ArchiveTemp, OnlyTheLatestTemporaryFileLivesAndDiesWithTheArchive) {
    // Declared outside the block so that the paths can still be checked once the archive is
    // destroyed.
    std::string first, second;
    {
        Archive ar;
        first = ar.writeTempFile("ul");
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(ar.isTemp());
        // Asking for a second temporary file deletes the first, even though nothing closed it
        // explicitly.
        second = ar.writeTempFile("ul");
        ASSERT_FALSE(second.empty());
        EXPECT_NE(first, second);
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_EQ(std::filesystem::path(second).filename().string().substr(0, 3), "ul_");
        ar << std::string("snapshot");
        // Switches the same file from writing to reading from its start, so what was just written
        // must be readable without a close in between.
        ASSERT_TRUE(ar.readTempFile());
        EXPECT_EQ(ar.readString(), "snapshot");
        EXPECT_TRUE(std::filesystem::exists(second));
    }
    EXPECT_FALSE(std::filesystem::exists(second));
}

TEST(ArchiveTemp, DeleteTempClosesAndForgetsTheFile) {
    Archive ar;
    const std::string path = ar.writeTempFile("kvtest");
    ASSERT_FALSE(path.empty());
    ar.deleteTemp();
    EXPECT_FALSE(ar.isTemp());
    EXPECT_FALSE(ar.isOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
    // With the file forgotten there is nothing to reopen, so this returns false.
    EXPECT_FALSE(ar.readTempFile());
}

// A damaged file: a stored count or length that does not fit the data that remain.
struct BadCase {
    const char* name;
    Archive::Format format;
    const char* hex;
    std::function<void(Archive&)> read;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
    return os << c.name;
}

// Each row has a count that the remaining bytes cannot satisfy. The format decides how it reads:
// 00 00 00 10 in MFC order is 0x10000000, not 16. BufferCountOneTooMany is the tightest row for a
// Buffer, asking for 3 with 2 left. A refused Buffer comes out empty.
const BadCase kBadFiles[] = {
    {"HugeBufferCount", N, "7F FF FF FF 01 02",
     [](Archive& ar) {
         Buffer b;
         ar >> b;
         EXPECT_TRUE(b.empty());
     }},
    {"NegativeBufferCount", M, "FF FF FF FF 01 02",
     [](Archive& ar) {
         Buffer b;
         ar >> b;
         EXPECT_TRUE(b.empty());
     }},
    {"BufferCountOneTooMany", N, "00 00 00 03 01 02",
     [](Archive& ar) {
         Buffer b;
         ar >> b;
         EXPECT_TRUE(b.empty());
     }},
    {"SkipBufferPastTheEnd", M, "00 00 00 10 01", [](Archive& ar) { ar.skipBuffer(); }},
    {"NegativeSkipBuffer", N, "80 00 00 00 01", [](Archive& ar) { ar.skipBuffer(); }},
    {"ReadDataPastTheEnd", N, "01 02",
     [](Archive& ar) {
         Buffer b;
         // Unlike a count stored in the data, a length passed by the caller still delivers the
         // bytes that exist, but the archive is marked as failed all the same.
         ar.readData(b, 1000000000);
         EXPECT_EQ(b.toString(), "01 02");
     }},
    {"ReadDataNegative", N, "01 02",
     [](Archive& ar) {
         Buffer b;
         ar.readData(b, -5);
         EXPECT_TRUE(b.empty());
     }},
    {"MfcStringLongerThanTheData", M, "0A 41 42", [](Archive& ar) { ar.readString(); }},
    {"PascalStringLongerThanTheData", N, "09 41", [](Archive& ar) { ar.read_pstring(); }},
    {"FixedTextLongerThanTheData", N, "41 42", [](Archive& ar) { ar.readText(3); }},
};

class ArchiveBadFile : public testing::TestWithParam<BadCase> {};

TEST_P(ArchiveBadFile, RefusesTheCountInMemory) {
    const BadCase& c = GetParam();
    Archive ar;
    ar.fromBuffer(Bytes(c.hex));
    ar.setFormat(c.format);
    c.read(ar);
    EXPECT_TRUE(ar.failed());
    // A failed archive counts as being at its end even with bytes left over, so a loop that reads
    // until eof() stops.
    EXPECT_TRUE(ar.eof());
    // Starts at -1 so that a read after the failure is seen to deliver 0, not leftover bytes and
    // not an untouched variable.
    int after = -1;
    ar >> after;
    EXPECT_EQ(after, 0);
}

TEST_P(ArchiveBadFile, RefusesTheCountInAFile) {
    const BadCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder / "bad.bin";
    ASSERT_TRUE(Bytes(c.hex).toFile(path));
    Archive ar;
    ASSERT_TRUE(ar.readFile(path));
    ar.setFormat(c.format);
    c.read(ar);
    EXPECT_TRUE(ar.failed());
    int after = -1;
    ar >> after;
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(ar.eof());
    ASSERT_TRUE(ar.readFile(path));
    EXPECT_FALSE(ar.failed()); // opening again starts afresh
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveBadFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the table above: a count of 2 with its bytes present passes, and so does a
// count of 0 in the last four bytes, which also empties the Buffer filled before.
TEST(ArchiveBadFile, CountsThatFitExactlyAreAccepted) {
    Archive ar;
    ar.fromBuffer(Bytes("00 00 00 02 01 02 00 00 00 00"));
    Buffer b;
    ar >> b;
    EXPECT_EQ(b.toString(), "01 02");
    ar >> b;
    EXPECT_TRUE(b.empty());
    EXPECT_FALSE(ar.failed());
}

} // namespace
