/*
 * Checks how rows of a list are grouped into duplicates by the texts of chosen columns. Each case
 * builds a source list, runs the search directly on the calling thread, and reduces the result to
 * row number, group number and tick. A hash narrows down which rows may be equal, and the texts
 * themselves decide; the hash function is a parameter, so that collisions can be forced. The last
 * test works out the key by hand and compares it with the item's own.
 */
#include "ui_dialogs/duplicates/RowItem.h"

#include "core/text/HashCombine.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/duplicates/TextList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvtest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One listed entry: the source row, its group and its tick.
struct Listed {
    int row;
    int group;
    bool checked;
    bool operator==(const Listed&) const = default;
};

// GoogleTest finds this by its argument type and uses it to print entries when a comparison fails.
void PrintTo(const Listed& l, std::ostream* os) {
    *os << "{" << l.row << ", " << l.group << ", " << (l.checked ? "ticked" : "kept") << "}";
}

// The expected entries are given in listing order; an empty list means that no row has a copy.
struct GroupingCase {
    const char* name;
    Rows rows;
    std::vector<int> columns;
    std::vector<Listed> listed;
};

class RowGrouping : public testing::Test {
protected:
    std::vector<Listed> group(const Rows& rows, const std::vector<int>& columns,
                              const TextHash& hash = DefaultTextHash) {
        TextList source(window, {"Name", "Bank", "Note"}, rows);
        const Duplicates<RowItem> duplicates = FindDuplicates(source, columns, hash);
        DuplicateItems<RowItem> items;
        // No progress object is passed, so the search runs without one.
        duplicates.calculate(items, nullptr);
        std::vector<Listed> listed;
        for (const auto& entry : items) {
            // The items point back to the source, which ends with this function. Only plain
            // numbers are copied out, so the returned entries stay valid.
            EXPECT_EQ(entry.item.view, &source);
            listed.push_back({entry.item.row, entry.group, entry.checked});
        }
        return listed;
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
};

TEST_F(RowGrouping, GroupsRowsWhoseComparedTextsAreEqualIgnoringCase) {
    // Groups count from 1 and only rows with a copy are listed. With x, X, y, x the rows 0, 1 and
    // 3 form group 1, row 0 is kept and row 2 is missing. In the case with the bars both rows
    // would read "a||b|" if each cell were simply joined with a bar after it, so they stay apart
    // only because the cells are compared one by one.
    const std::vector<GroupingCase> cases = {
        {"case only",
         {{"Grand", "A", "1"}, {"gRAND", "a", "2"}},
         {0, 1},
         {{0, 1, false}, {1, 1, true}}},
        {"an accent", {{"Cafe", "A", "1"}, {"Café", "A", "1"}}, {0, 1}, {}},
        {"a single row", {{"Grand", "A", "1"}, {"Organ", "A", "1"}}, {0}, {}},
        {"three equal rows",
         {{"x", "A", "1"}, {"X", "A", "2"}, {"y", "B", "3"}, {"x", "a", "4"}},
         {0, 1},
         {{0, 1, false}, {1, 1, true}, {3, 1, true}}},
        {"two groups in the order of their first rows",
         {{"b", "", ""}, {"a", "", ""}, {"B", "", ""}, {"A", "", ""}},
         {0},
         {{0, 1, false}, {2, 1, true}, {1, 2, false}, {3, 2, true}}},
        {"uncompared columns do not count",
         {{"x", "A", "1"}, {"x", "B", "2"}},
         {0},
         {{0, 1, false}, {1, 1, true}}},
        {"a compared column that differs splits", {{"x", "A", "1"}, {"x", "B", "1"}}, {0, 1}, {}},
        {"no compared columns make one group",
         {{"x", "A", "1"}, {"y", "B", "2"}, {"z", "C", "3"}},
         {},
         {{0, 1, false}, {1, 1, true}, {2, 1, true}}},
        {"a bar inside a cell does not join texts", {{"a|", "b", ""}, {"a", "|b", ""}}, {0, 1}, {}},
        {"no rows", {}, {0}, {}},
    };
    for (const GroupingCase& c : cases)
        EXPECT_EQ(group(c.rows, c.columns), c.listed) << c.name;
}

TEST_F(RowGrouping, RowsWhoseKeysCollideAreNeverTakenForCopies) {
    // Every text hashes alike, so every row of one column count has the same key.
    const TextHash collide = [](std::string_view) { return uint64_t(7); };
    const Rows rows = {{"Grand", "", ""}, {"Organ", "", ""}, {"organ", "", ""}, {"Pad", "", ""}};
    // All four rows share one key, but only rows 1 and 2 have equal texts. Grand comes first with
    // the same key and must not become the group's kept row.
    EXPECT_EQ(group(rows, {0}, collide), (std::vector<Listed>{{1, 1, false}, {2, 1, true}}));
    // A shared key alone makes no group: two different texts give an empty list.
    EXPECT_TRUE(group({{"Grand", "", ""}, {"Organ", "", ""}}, {0}, collide).empty());
}

TEST_F(RowGrouping, TheKeyMixesEachFoldedTextAndABar) {
    TextList source(window, {"Name", "Bank"}, {{"Grand", "B"}});
    const std::vector<int> columns = {0, 1};
    const Duplicates<RowItem> one = FindDuplicates(source, columns);
    // A lone row is not listed; build the item itself to read its key.
    const RowItem item(0, std::make_shared<const std::vector<int>>(columns), &source,
                       DefaultTextHash);
    // The key starts at 0 and takes in, for each compared column in turn, the hash of the
    // lower-case text and then a bar. The cells hold "Grand" and "B", so a key made from the
    // unfolded texts would differ.
    uint64_t key = HashCombine(0, DefaultTextHash("grand"));
    key = HashCombine(key, '|');
    key = HashCombine(key, DefaultTextHash("b"));
    key = HashCombine(key, '|');
    EXPECT_EQ(item.hash1(), key);
    EXPECT_EQ(item.hash2(), 1u);
    // The size counts the source rows to be searched, not the copies found.
    EXPECT_EQ(one.size(), 1);
    // Without compared columns nothing is mixed in and the key stays 0 for any row, which fits the
    // case above where all rows fall into one group.
    const RowItem none(0, std::make_shared<const std::vector<int>>(), &source, DefaultTextHash);
    EXPECT_EQ(none.hash1(), 0u);
}

} // namespace
} // namespace kvtest
