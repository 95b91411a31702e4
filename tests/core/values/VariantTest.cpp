/*
 * Covers a value that holds one of ten alternatives: its index, its printed text, when it counts
 * as empty, and its form in an archive. An archived value is its index as a four-byte number
 * followed by the contents, and the layout chosen on the archive decides the byte order and how
 * text is delimited. Reading goes the other way: the index selects what is read, and an index
 * without stored contents leaves the target untouched.
 */
#include "core/values/Variant.h"

#include "core/values/Archive.h"

#include <gtest/gtest.h>

namespace {

Buffer Counting(int count) {
    Buffer b;
    for (int i = 0; i < count; ++i)
        b.push_back(static_cast<uint8_t>(i));
    return b;
}

std::string Hex(Archive& ar) {
    Buffer bytes;
    ar.toBuffer(bytes);
    return bytes.toString();
}

} // namespace

TEST(Variant, KeepsTheStoredIndexOrder) {
    // The index is what an archive stores, so moving an alternative would make existing files read
    // back as another type. New alternatives belong at the end.
    EXPECT_EQ(Variant().index(), 0u);
    EXPECT_EQ(Variant(5).index(), 1u);
    EXPECT_EQ(Variant(std::string("x")).index(), 2u);
    EXPECT_EQ(Variant(DateTime{}).index(), 3u);
    EXPECT_EQ(Variant(Date{}).index(), 4u);
    EXPECT_EQ(Variant(Currency(1)).index(), 5u);
    EXPECT_EQ(Variant(Buffer()).index(), 6u);
    EXPECT_EQ(Variant(qv::vector<int>{}).index(), 7u);
    EXPECT_EQ(Variant(qv::vector<std::string>{}).index(), 8u);
    EXPECT_EQ(Variant(static_cast<void*>(nullptr)).index(), 9u);
}

TEST(Variant, PrintsEachAlternative) {
    // Amounts print with two decimals and are rounded, not cut: -3.456 gives -3.46 and 2.999 gives
    // 3.00. -0.5 must keep its sign although its whole part is 0.
    const std::pair<Variant, std::string> cases[] = {
        {Variant(), ""},
        {Variant(0), "0"},
        {Variant(-42), "-42"},
        {Variant(std::string("text")), "text"},
        {Variant(DateTime{{17, 5, 2024}, 13, 5, 9}), "17/5/2024 13:05:09"},
        {Variant(Date{17, 5, 2024}), "17/5/2024"},
        {Variant(Date::null()), ""},
        {Variant(Currency(12.5)), "12.50"},
        {Variant(Currency(0.004)), "0.00"},
        {Variant(Currency(-3.456)), "-3.46"},
        {Variant(Currency(2.999)), "3.00"},
        {Variant(Currency(-0.5)), "-0.50"},
        {Variant(Currency(1234567.89)), "1234567.89"},
        {Variant(Counting(3)), "00 01 02"},
        {Variant(qv::vector<int>{1}), "ints"},
        {Variant(qv::vector<std::string>{"a"}), "strings"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toString(), text) << "index " << value.index();
    // A long buffer is cut after 32 bytes and marked with dots.
    const std::string longBuffer = Variant(Counting(40)).toString();
    EXPECT_EQ(longBuffer, Counting(32).toString() + "...");
}

TEST(Variant, EmptinessDependsOnTheAlternative) {
    EXPECT_TRUE(Variant().isEmpty());
    // Zero is a value, for numbers as for amounts; emptiness is a matter of text, dates, buffers
    // and lists without contents.
    EXPECT_FALSE(Variant(0).isEmpty());
    EXPECT_TRUE(Variant(std::string()).isEmpty());
    EXPECT_TRUE(Variant(Date::null()).isEmpty());
    // An invalid date makes the whole value empty, even with a time of 1:00.
    EXPECT_TRUE(Variant(DateTime{{32, 1, 2024}, 1, 0, 0}).isEmpty());
    EXPECT_FALSE(Variant(Date{2, 1, 2024}).isEmpty());
    EXPECT_FALSE(Variant(Currency(0)).isEmpty());
    EXPECT_TRUE(Variant(Buffer()).isEmpty());
    EXPECT_TRUE(Variant(qv::vector<int>{}).isEmpty());
    EXPECT_FALSE(Variant(qv::vector<std::string>{"a"}).isEmpty());
    EXPECT_FALSE(Variant(static_cast<void*>(nullptr)).isEmpty());
}

TEST(VariantArchive, WritesTheIndexThenTheValueInTheLayout) {
    Archive normal;
    Variant(std::string("ABC")).toArchive(normal);
    // Index 2 with the high byte first, then the text closed by a zero byte.
    EXPECT_EQ(Hex(normal), "00 00 00 02 41 42 43 00");
    Archive mfc;
    mfc.setMFC();
    Variant(std::string("ABC")).toArchive(mfc);
    // Here the low byte comes first, and a length byte precedes the text in place of the closing
    // zero.
    EXPECT_EQ(Hex(mfc), "02 00 00 00 03 41 42 43");
    Archive amount;
    Variant(Currency(0.29)).toArchive(amount);
    // An amount is stored as whole hundredths, 29 = 0x1D. In floating point 0.29 * 100 falls just
    // below 29, so cutting instead of rounding would store 0x1C.
    EXPECT_EQ(Hex(amount), "00 00 00 05 00 00 00 1D");
}

TEST(VariantArchive, RoundTripsEveryStoredAlternativeInBothLayouts) {
    const Variant values[] = {Variant(),
                              Variant(-7),
                              Variant(std::string("Grand Piano")),
                              Variant(DateTime{{17, 5, 2024}, 13, 5, 9}),
                              Variant(Date{29, 2, 2024}),
                              Variant(Currency(-12.34)),
                              Variant(Counting(20))};
    for (const Archive::Format format : {Archive::Normal, Archive::MFC}) {
        Archive ar;
        ar.setFormat(format);
        for (const Variant& v : values)
            v.toArchive(ar);
        ar.seek(0);
        for (const Variant& v : values) {
            // 99 equals none of the stored values, so a read that did nothing cannot pass for a
            // good one.
            Variant back(99);
            back.fromArchive(ar);
            if (v.index() == 0)
                EXPECT_EQ(back, Variant(99)); // nothing stored, the target keeps its value
            else
                EXPECT_EQ(back, v) << v.toString();
        }
        // Being exactly at the end shows that each value read as many bytes as it wrote; one byte
        // more or less would also shift the values after it.
        EXPECT_TRUE(ar.eof());
        EXPECT_FALSE(ar.failed());
    }
}

TEST(VariantArchive, ListsAndPointersStoreOnlyTheirIndex) {
    Archive ar;
    Variant(qv::vector<std::string>{"a", "b"}).toArchive(ar);
    EXPECT_EQ(Hex(ar), "00 00 00 08");
    ar.seek(0);
    Variant target(std::string("kept"));
    target.fromArchive(ar);
    EXPECT_EQ(target, Variant(std::string("kept")));
}

TEST(VariantArchive, UnknownIndexReadsNothingMore) {
    Archive ar;
    ar << 1000 << 5;
    ar.seek(0);
    Variant target(3);
    target.fromArchive(ar);
    EXPECT_EQ(target, Variant(3));
    // Just the four bytes of the index are consumed; the 5 behind it stays unread.
    EXPECT_EQ(ar.pos(), 4);
}
