/*
 * Checks the moving of rows at three levels: qv::slide moves one contiguous range, qv::reorganize
 * gathers scattered rows into a block at a drop row, and a type group does the same with its
 * patches and records where they went. Positions passed in refer to the order before the move;
 * those handed back refer to the order after it.
 */
#include "library/tree/Reorganize.h"
#include "FakeLibraryDevice.h"
#include "library/tree/TypePatchGroup.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Reorganize, SlideMovesOneRangeBeforeOrAfterItself) {
    struct Case {
        int first, last, p;
        const char* result;
    };
    const Case cases[] = {
        {1, 3, 0, "BCADE"},                     // before the range: it starts at p
        {1, 3, 4, "ADBCE"},                     // after it: it ends at p
        {1, 3, 5, "ADEBC"}, {1, 3, 1, "ABCDE"}, // p at first
        {1, 3, 3, "ABCDE"},                     // p at last
        {1, 4, 2, "ABCDE"},                     // p inside
    };
    for (const Case& c : cases) {
        std::string items = "ABCDE";
        // The three positions are given before the move, and p may be the end. For {1, 3, 5}, "BC"
        // goes behind "DE" and the answer is the range 3 to 5.
        const auto [first, last] =
            qv::slide(items.begin() + c.first, items.begin() + c.last, items.begin() + c.p);
        EXPECT_EQ(items, c.result) << c.first << "," << c.last << " to " << c.p;
        EXPECT_EQ(last - first, c.last - c.first) << "answers where the range now stands";
        EXPECT_EQ(std::string(first, last),
                  std::string("ABCDE").substr(size_t(c.first), size_t(c.last - c.first)));
    }
}

TEST(Reorganize, GathersTheRowsAsABlockAtTheDropRow) {
    struct Case {
        const char* items;
        std::vector<int> rows;
        int drop;
        const char* result;
        int newDrop;
    };
    // The new drop row is where the block starts: the old one less the number of gathered rows
    // that stood before it. With rows 1 and 6 and drop 3, only row 1 lies before, so "BG" starts
    // at 2 and the result is "ACBGDEF".
    const Case cases[] = {
        {"ABCDE", {1, 3}, 4, "ACBDE", 2},     {"ABCDE", {2, 4}, 0, "CEABD", 0},
        {"ABCDE", {3, 1}, 4, "ACBDE", 2}, // rows in any order
        {"ABCDEFG", {1, 3}, 5, "ACEBDFG", 3}, {"ABCDEFG", {1, 6}, 3, "ACBGDEF", 2},
        {"ABCDE", {0, 1}, -1, "CDEAB", 3}, // -1: the end
        {"ABCDE", {1, 9}, 0, "BACDE", 0},  // a row outside is ignored
        {"ABCDE", {1, 2}, 1, "ABCDE", 1},  // already a block at the drop row
        {"ABCDE", {1, 2}, 3, "ABCDE", 1},  // already a block just before it
        {"ABCDE", {4}, 5, "ABCDE", 4},
    };
    for (const Case& c : cases) {
        std::string items = c.items;
        // The call overwrites the drop row, so it gets a copy and the case keeps its input for the
        // messages.
        int drop = c.drop;
        qv::reorganize(items, drop, c.rows);
        EXPECT_EQ(items, c.result) << c.items << " at " << c.drop;
        EXPECT_EQ(drop, c.newDrop) << c.items << " at " << c.drop;
    }
}

TEST(Reorganize, AGroupTellsWhereEachPatchWent) {
    kvtest::TestApp app;
    kvtest::LibraryTestFormat format;
    // The format is a local here, so it must be taken back before the test returns. The checks
    // below are EXPECTs, which go on after a failure and so still reach that last line.
    SetSysexFormat(&format);
    kvtest::FakeLibraryDevice device;
    TypePatchGroup group(&device, "Patches", 7);
    for (const char* name : {"A", "B", "C", "D", "E"})
        group.addPatchDump(kvtest::MakePatch(device, name));

    int drop = 4;
    EXPECT_TRUE(group.reorganize(drop, {1, 3}));
    EXPECT_EQ(drop, 2);
    // "B" and "C" have changed places, so entries 1 and 2 are swapped. A swap is its own inverse:
    // the list reads the same from old row to new as from new to old.
    EXPECT_EQ(group.patches().changes(), (std::vector<int>{0, 2, 1, 3, 4}));
    EXPECT_EQ(group.patchDumpAt(1)->name(), "C");

    drop = 1;
    EXPECT_FALSE(group.reorganize(drop, {1, 2})) << "a block in place moves nothing";
    // The record of the earlier move is replaced even when nothing moves: each row maps to itself
    // again.
    EXPECT_EQ(group.patches().changes(), (std::vector<int>{0, 1, 2, 3, 4}));
    SetSysexFormat(nullptr);
}

} // namespace
