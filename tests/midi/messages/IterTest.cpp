/*
 * Pins down how nested indices turn address and title templates into concrete values, and how
 * MidiParam builds on that. An Iter holds one index per level, outermost first, with an optional
 * offset for each; x stands for the first level and y for the second. Addresses use index plus
 * offset, while titles show the index counted from one. A value that cannot be resolved gives the
 * all-ones address, which MidiParam must keep as "no address" through its arithmetic.
 */
#include "midi/messages/Iter.h"
#include "midi/messages/MidiParam.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

// Nests the indices from left to right, each new level taking the levels so far as its parent; an
// empty list gives an Iter without levels.
Iter Levels(std::initializer_list<int> indices) {
    Iter iter;
    bool first = true;
    for (int index : indices) {
        iter = first ? Iter(index) : Iter(iter, index);
        first = false;
    }
    return iter;
}

// An index past the last alternative takes the last one, so 7 picks 3000. A single x in a high
// digit carries at seven bits: 9 gives 0x90, which leaves 0x10 and adds 1 to the next byte, hence
// 0x1110, while 5 gives 0x50 and fits. A missing level, a negative sum of index and offset, or a
// digit that is not hex gives no address.
TEST(IterAddressTemplates, ResolvesPlaceholdersAndAlternatives) {
    struct Case {
        Iter iter;
        std::string text;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {Iter(), "-1", kNone},
        {Iter(), "", kNone},
        {Iter(), "460000", 0x460000},
        {Iter(Iter(), 3, {2}), "1Axx", 0x1A05},
        {Iter(9), "10x0", 0x1110},
        {Iter(5), "10x0", 0x1050},
        {Iter(9), "1x00", 0x1900}, // an odd position takes the digit as it is
        {Iter(1), "1000|2000|3000", 0x2000},
        {Iter(7), "1000|2000|3000", 0x3000},
        {Iter(0), "1000|2000|3000", 0x1000},
        {Iter(-1), "1000|2000", kNone}, // no alternative chosen: the text is not a number
        {Iter(2), "4Axx08", 0x4A0208},
        {Levels({1, 2}), "5yxx00", 0x520100},
        {Iter(4), "20y0", kNone},
        {Iter(-1), "4Axx00", kNone},
        {Iter(Iter(), 0, {-1}), "4Axx00", kNone},
        {Iter(1), "4Gxx", kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iter.parseAddress(c.text), c.expected)
            << c.text << " with " << c.iter.toString();
}

// The result tells whether something was replaced. With indices 1 and 11, xx becomes 2 at both
// places and yy becomes 12; a negative index or a lone x leaves the text as it was.
TEST(IterTitles, ReplacesDoublePlaceholdersByIndexPlusOne) {
    std::string text = "Part xx";
    EXPECT_TRUE(Iter(0).parseTitle(text));
    EXPECT_EQ(text, "Part 1");

    text = "Part xx";
    EXPECT_FALSE(Iter(-1).parseTitle(text));
    EXPECT_EQ(text, "Part xx");

    text = "Zone xx/yy xx";
    EXPECT_TRUE(Levels({1, 11}).parseTitle(text));
    EXPECT_EQ(text, "Zone 2/12 2");

    text = "Zone x";
    EXPECT_FALSE(Iter(3).parseTitle(text));
}

// Offsets are filled up with zeros to the number of levels. Here sysexValue(0) is 4 + 1 = 5, while
// iterValue() leaves the offset out and answers -1 for a level that does not exist.
TEST(IterLevels, BuildsFromAParentAndAdjustsOffsets) {
    const Iter iter(Levels({4, 5}), 6, {1});
    EXPECT_EQ(iter.offsets(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(iter.sysexValue(0), 5);
    EXPECT_EQ(iter.iterValue(2), 6);
    EXPECT_EQ(iter.iterValue(3), -1);
    EXPECT_EQ(iter.iterValue(-1), -1);
    EXPECT_EQ(Levels({0, 3, -1}).toString(), "0,3,-1");
    EXPECT_EQ(Levels({0, 3, -1}).sysexValue(2), -1);
    EXPECT_EQ(Iter().toString(), "");

    Iter tail;
    tail.setTail(7);
    EXPECT_EQ(tail.toString(), "7");
    Iter offsetLevel(Iter(), 1, {3});
    // Replaces the index but keeps the offset of the level: 2 + 3 = 5.
    offsetLevel.setTail(2);
    EXPECT_EQ(offsetLevel.sysexValue(0), 5);
}

TEST(MidiParamAddress, ResolvesItsTemplateWithTheIterator) {
    MidiParam param("4Axx00", Iter(3), 1);
    EXPECT_EQ(param.address, 0x4A0300u);
    // The template text stays with the parameter, so another iterator can resolve it afresh
    // without touching the stored address.
    EXPECT_EQ(param.parseItAddress(Iter(1)), 0x4A0100u);
    EXPECT_EQ(param.controller, -1);
    EXPECT_EQ(param.channel, -1);

    const MidiParam numeric("", Iter(3), 2, true);
    EXPECT_FALSE(numeric.hasAddress());
    EXPECT_TRUE(numeric.nibbles);

    MidiParam wrapped(0xFFFFFFFE, 1);
    // Address plus offset comes to 0xFFFFFFFF, the mark for no address, so hasAddress() must look
    // at the sum and not at the address alone.
    wrapped.offset = 1;
    EXPECT_FALSE(wrapped.hasAddress());

    const MidiParam none;
    EXPECT_EQ(none.address, kNone);
    EXPECT_EQ(none.size, 1);
}

// The step goes into the address and the offset stays apart: 0x460010 + 2 is 0x460012 with offset
// 1. Having no address must survive the step, since 0xFFFFFFFF + 3 would otherwise wrap round to
// address 2.
TEST(MidiParamAddress, MovesOnByStepsKeepingEverythingElseAndKeepsNoAddress) {
    MidiParam first(0x460010, 2, true);
    first.offset = 1;
    first.controller = 12;
    const MidiParam third = first + 2;
    EXPECT_EQ(third.address, 0x460012u);
    EXPECT_EQ(third.offset, 1);
    EXPECT_EQ(third.size, 2);
    EXPECT_TRUE(third.nibbles);
    EXPECT_EQ(third.controller, 12);
    EXPECT_FALSE((MidiParam() + 3).hasAddress());
}

// A device reduced to the one method that parseIndexedAddress() needs; base 0x100 with index 3
// gives 0x100 + 6 + 1 = 0x107.
struct IndexedDevice {
    uint32_t getIndexedAddress(uint32_t base, int index) const { return base + 2 * index + 1; }
};

TEST(MidiParamAddress, TakesAnIndexedAddressOnlyWhenItHasNone) {
    MidiParam param;
    param.parseIndexedAddress(IndexedDevice(), 0x100, 3);
    EXPECT_EQ(param.address, 0x107u);
    // Would give 0x207, but the address found first is kept.
    param.parseIndexedAddress(IndexedDevice(), 0x200, 3);
    EXPECT_EQ(param.address, 0x107u);

    MidiParam unindexed;
    unindexed.parseIndexedAddress(IndexedDevice(), 0x100, -1);
    // Without a check on the base, 0xFFFFFFFF + 5 would wrap round to 4 and pass for an address.
    unindexed.parseIndexedAddress(IndexedDevice(), kNone, 2);
    EXPECT_FALSE(unindexed.hasAddress());
}

} // namespace
