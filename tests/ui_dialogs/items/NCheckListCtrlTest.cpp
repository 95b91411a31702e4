/*
 * Checks the tick list on a fake native view that counts its rebuilds and repaints. The list is
 * driven through its own methods, and the counters tell the two kinds of update apart: adding a
 * row rebuilds the view, while changing a tick only repaints it.
 */
#include "ui_dialogs/items/NCheckListCtrl.h"

#include "support/ui/FakeListView.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

class ProbedList : public NCheckListCtrl {
public:
    using NCheckListCtrl::NCheckListCtrl;
    // The cast to a reference throws if the list was not given the fake view.
    FakeListView& fake() { return dynamic_cast<FakeListView&>(table()); }
};

class NCheckListCtrlTest : public testing::Test {
protected:
    FakeListView& fake() { return list.fake(); }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    ProbedList list{window};
};

TEST_F(NCheckListCtrlTest, IsOneCheckableColumnWithoutHeaderAndSingleSelection) {
    EXPECT_EQ(list.columns(), 1);
    EXPECT_TRUE(list.isColumnCheckable(0));
    EXPECT_EQ(list.selectionMode(), 1);
    EXPECT_FALSE(fake().header);
    EXPECT_FALSE(fake().multiple);
}

TEST_F(NCheckListCtrlTest, AddedRowsKeepTheirOrderTextsAndTicks) {
    // Counted from here, since making the list may already have rebuilt the view.
    const int rebuilds = fake().rebuilds;
    list.add("Grand", true);
    list.add("Organ", false);
    EXPECT_EQ(fake().rebuilds, rebuilds + 2);
    EXPECT_EQ(list.rows(), 2);
    EXPECT_EQ(list.itemText(1, 0), "Organ");
    EXPECT_TRUE(list.checked(0));
    EXPECT_FALSE(list.checked(1));

    const int repaints = fake().repaints;
    // Both ways of setting a tick are used; for column 0 they change the same state that checked()
    // and isItemChecked() read.
    list.setChecked(1, true);
    list.setItemChecked(0, 0, false);
    EXPECT_EQ(fake().rebuilds, rebuilds + 2);
    EXPECT_GT(fake().repaints, repaints);
    EXPECT_FALSE(list.isItemChecked(0, 0));
    EXPECT_TRUE(list.checked(1));
}

} // namespace
} // namespace kvtest
