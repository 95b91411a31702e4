/*
 * Clicks column headers and checks the sort calls in the journal, the arrow shown in the table and
 * the number of notices and repaints. The list remembers its sort column and direction between
 * clicks, so each expectation depends on the clicks before it. A rebuild resets that memory.
 */
#include "ListFixture.h"

#include <optional>

namespace {

using kvtest::ListFixture;
using Journal = std::vector<std::string>;

class ListSortClicksTest : public ListFixture {
protected:
    ListSortClicksTest() {
        list->headers = {"Name", "Size"};
        list->texts = {{"a", "1"}, {"b", "2"}};
        list->updateContents(true, false);
        list->journal.clear();
    }
    // 0 is the ascending arrow, 1 the descending one, and no value means no arrow.
    std::optional<int> arrow(int column) { return table().columnList[size_t(column)].indicator; }
};

TEST_F(ListSortClicksTest, WithTheDefaultOrderClicksCycleAscendingDescendingAndDefault) {
    list->defaultOrder = true;
    // Three clicks complete the cycle, so the fourth is ascending again.
    for (int i = 0; i < 4; ++i)
        list->onColumnClicked(0);
    EXPECT_EQ(list->journal, (Journal{"sort 0 up", "sort 0 down", "default", "sort 0 up"}));
    EXPECT_EQ(arrow(0), 0);
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(table().repaints, 4);

    list->onColumnClicked(0);
    EXPECT_EQ(arrow(0), 1);
    // The sixth click ends the second cycle: the default order has no arrow and does not count as
    // sorted.
    list->onColumnClicked(0);
    EXPECT_EQ(arrow(0), std::nullopt);
    EXPECT_FALSE(list->isSorted());
    EXPECT_EQ(list->sortDir(), qv::Ascending);
}

TEST_F(ListSortClicksTest, WithoutTheDefaultOrderClicksAlternate) {
    for (int i = 0; i < 3; ++i)
        list->onColumnClicked(1);
    EXPECT_EQ(list->journal, (Journal{"sort 1 up", "sort 1 down", "sort 1 up"}));
    EXPECT_EQ(arrow(1), 0);
}

TEST_F(ListSortClicksTest, AnotherColumnStartsAscendingAndTakesTheArrowAway) {
    list->onColumnClicked(0);
    // Leaves column 0 descending, so "up" on column 1 shows that the direction is not carried
    // over.
    list->onColumnClicked(0);
    list->onColumnClicked(1);
    EXPECT_EQ(list->journal.back(), "sort 1 up");
    EXPECT_EQ(arrow(0), std::nullopt);
    EXPECT_EQ(arrow(1), 0);
}

TEST_F(ListSortClicksTest, AColumnThatDoesNotSortIgnoresClicks) {
    list->unsortable = 1;
    list->onColumnClicked(1);
    EXPECT_TRUE(list->journal.empty());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(table().repaints, 0);
    EXPECT_EQ(list->sortColumn(), -1);
}

TEST_F(ListSortClicksTest, WithoutTheIndicatorNoArrowIsShown) {
    list->indicator = false;
    list->onColumnClicked(0);
    EXPECT_EQ(list->journal, Journal{"sort 0 up"});
    EXPECT_EQ(arrow(0), std::nullopt);
}

TEST_F(ListSortClicksTest, ARebuildForgetsTheSortColumnAndRecordsTheDefaultOrderAgain) {
    list->onColumnClicked(0);
    list->updateContents(true, false);
    EXPECT_EQ(list->sortColumn(), -1);
    EXPECT_EQ(list->journal.back(), "prepare");
    // Without the reset this second click on column 0 would have sorted down.
    list->onColumnClicked(0);
    EXPECT_EQ(list->journal.back(), "sort 0 up");
}

TEST_F(ListSortClicksTest, AHeaderClickFromTheTableFocusesTheList) {
    list->nativeHeaderClicked(0);
    EXPECT_TRUE(list->isFocused());
    EXPECT_EQ(list->journal, Journal{"sort 0 up"});
}

} // namespace
