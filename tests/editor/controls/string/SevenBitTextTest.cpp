#include "editor/controls/string/SevenBitText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(SevenBitTextTest, EachSequenceBecomesOneQuestionMarkAndAStrayByteEndsTheText) {
    struct Case {
        std::string_view text;
        std::string expected;
    };
    const Case cases[] = {
        {"Grand 1", "Grand 1"},
        {"Caf\xC3\xA9 Piano", "Caf? Piano"},   // a two-byte letter
        {"\xE2\x82\xACZ", "?Z"},               // three bytes
        {"A\xF0\x9F\x8E\xB9Z", "A?Z"},         // four bytes
        {"A\xF8\x88\x80\x80\x80Z", "A?Z"},     // the old five-byte form
        {"A\xFC\x84\x80\x80\x80\x80Z", "A?Z"}, // and the six-byte one
        {"AB\x80XY", "AB"},                    // a stray continuation byte
        {"\xBF", ""},
        {"Piano\x7F", "Piano\x7F"}, // 7-bit bytes pass as they are
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSevenBit(c.text), c.expected) << c.text;
}

TEST(SevenBitTextTest, ALeadByteCutOffAtTheEndReadsNothingPastIt) {
    // The view ends inside a longer buffer: the bytes after it must not be read as the rest of
    // the sequence, nor appear in the result.
    const std::string buffer = "AB\xE2XYZW";
    EXPECT_EQ(ToSevenBit(std::string_view(buffer).substr(0, 3)), "AB?");
    // On its own heap block, a sanitizer reports any read past the end.
    const std::string alone = "\xF0";
    EXPECT_EQ(ToSevenBit(alone), "?");
    const std::string two = "xy\xFC\x80";
    EXPECT_EQ(ToSevenBit(two), "xy?");
}

TEST(SevenBitTextTest, PrintableIsAsciiSpaceToTilde) {
    EXPECT_FALSE(IsPrintableAscii(0x1F));
    EXPECT_TRUE(IsPrintableAscii(0x20));
    EXPECT_TRUE(IsPrintableAscii(0x7E));
    EXPECT_FALSE(IsPrintableAscii(0x7F));
    EXPECT_FALSE(IsPrintableAscii(0xE9)) << "a Latin-1 letter, whatever the locale says";
    EXPECT_FALSE(IsPrintableAscii(0xA0));
}

TEST(SevenBitTextTest, OnlyTrailingSpacesAreCut) {
    EXPECT_EQ(CutTrailingSpaces("  A B  "), "  A B");
    EXPECT_EQ(CutTrailingSpaces("    "), "");
    EXPECT_EQ(CutTrailingSpaces(""), "");
    EXPECT_EQ(CutTrailingSpaces("A\t"), "A\t");
}

} // namespace
