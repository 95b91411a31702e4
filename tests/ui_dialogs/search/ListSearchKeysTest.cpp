/*
 * Checks how keys, header clicks and double clicks choose a row in the search dialog, and how the
 * dialog ends. Keys go either straight to the dialog's handler or through the filter field, which
 * passes them on. Tests that need a result hand their steps to later() before calling doModal(),
 * because doModal() returns only once one of those steps has ended the dialog. The chosen row is
 * then checked as a source index, which must stay right when filtering or sorting has moved the
 * rows.
 */
#include "ListSearchFixture.h"

#include "ui/input/KeyCodes.h"
#include "ui/widgets/NWidgetGlue.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

class ListSearchKeysTest : public ListSearchFixture {
protected:
    ListSearchKeysTest() : dlg(open()) {}

    // The key straight to the dialog's handler; whether it counted as handled.
    bool key(int code) {
        KeyEvent event;
        event.key = code;
        dlg->onKeyDown(event);
        return event.handled;
    }
    // A key typed in the filter field, passed on by the field as a native control does.
    void typeKey(int code) { ui::NWidget_onKeyDown(dlg->editBox()->ctrl, code); }
    // The source row's name for the result row the dialog reports as chosen.
    std::string chosenName() {
        // Looks the name up in the source, while selectedName() reads it from the result list.
        // Comparing the two shows that the reported index belongs to the row on screen, even after
        // a sort.
        const int index = dlg->selectedIndex();
        return index >= 0 ? source->itemText(index, 0) : std::string("<none>");
    }
    // The name shown in the selected result row.
    std::string selectedName() {
        const int row = dlg->list()->curSel();
        return row >= 0 ? dlg->list()->itemText(row, 0) : std::string("<none>");
    }

    // Being a member of this class, the dialog is destroyed before the base fixture's destructor
    // deletes the source list it was opened on.
    std::unique_ptr<ListSearchDlg> dlg;
};

TEST_F(ListSearchKeysTest, NavigationKeysMoveTheSelectionByRowAndByPage) {
    struct Case {
        int selected;
        int top;
        int key;
        int expected;
    };
    // Six rows, three visible: a page moves two rows.
    const std::vector<Case> cases{
        {-1, 0, ui::Key_Up, 0},       {-1, 0, ui::Key_Down, 0},    {0, 0, ui::Key_Up, 0},
        {2, 0, ui::Key_Up, 1},        {2, 0, ui::Key_Down, 3},     {5, 3, ui::Key_Down, 5},
        {0, 0, ui::Key_PageDown, 2},  {2, 0, ui::Key_PageDown, 4}, {4, 3, ui::Key_PageDown, 5},
        {4, 3, ui::Key_PageUp, 3},    {3, 3, ui::Key_PageUp, 1},   {1, 0, ui::Key_PageUp, 0},
        {-1, 0, ui::Key_PageDown, 2},
    };
    FakeListView& fake = table(*dlg);
    fake.viewport = dlg->list()->modelRowHeight() * 3;
    for (const Case& c : cases) {
        dlg->list()->setCurSel(c.selected, {});
        fake.top = c.top;
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(dlg->list()->curSel(), c.expected)
            << "from " << c.selected << " top " << c.top << " key " << c.key;
        EXPECT_EQ(fake.selected.size(), 1u);
    }
}

TEST_F(ListSearchKeysTest, HomeEndLeftAndRightAreLeftAlone) {
    dlg->list()->setCurSel(2, {});
    // Left unhandled, these keys remain available to a text field for moving its caret.
    for (int code : {ui::Key_Home, ui::Key_End, ui::Key_Left, ui::Key_Right}) {
        EXPECT_FALSE(key(code)) << code;
        EXPECT_EQ(dlg->list()->curSel(), 2) << code;
    }
}

TEST_F(ListSearchKeysTest, WithNothingListedANavigationKeyClearsTheSelection) {
    dlg->list()->setCurSel(1, {});
    dlg->loadFiltered("xyz");
    ASSERT_EQ(dlg->list()->rows(), 0);
    for (int code : {ui::Key_Down, ui::Key_PageUp}) {
        // The key counts as handled even though there is no row to move to.
        EXPECT_TRUE(key(code));
        EXPECT_EQ(dlg->list()->curSel(), -1);
        EXPECT_EQ(dlg->selectedIndex(), -1);
    }
}

TEST_F(ListSearchKeysTest, ARowWithoutASourceIndexReportsZero) {
    // The row data is a string here, not the int index that filtering stores. A selected row of
    // this kind reports 0, not the -1 that stands for no selection.
    dlg->list()->setRowData(2, Variant(std::string("x")));
    dlg->list()->setCurSel(2, {});
    EXPECT_EQ(dlg->selectedIndex(), 0);
}

TEST_F(ListSearchKeysTest, KeysTypedInTheFilterFieldMoveInTheListAndReturnEndsWithOk) {
    // Lists source rows 0, 1 and 3 with nothing selected. The first Down therefore selects result
    // row 0, the next two reach row 2, and Up goes back to row 1, which is source row 1.
    dlg->loadFiltered("piano");
    std::string focusAfter;
    later([&] {
        dlg->editBox()->ctrl->setFocused();
        typeKey(ui::Key_Down);
        typeKey(ui::Key_Down);
        typeKey(ui::Key_Down);
        typeKey(ui::Key_Up);
        focusAfter = dlg->editBox()->ctrl->isFocused() ? "field" : "elsewhere";
        typeKey(ui::Key_Enter);
    });
    EXPECT_EQ(dlg->doModal(), ui::ModalOk);
    EXPECT_EQ(focusAfter, "field");
    EXPECT_EQ(dlg->selectedIndex(), 1);
    EXPECT_EQ(chosenName(), "Electric piano");
}

TEST_F(ListSearchKeysTest, EscapeEndsWithCancelAndTheFilterIsStillRemembered) {
    later([&] {
        field(*dlg).type("organ");
        press(*dlg, ui::Key_Escape);
    });
    EXPECT_EQ(dlg->doModal(), ui::ModalCancel);
    // Destroys the dialog before the profile is read. The filter is kept although the dialog was
    // cancelled and the typing delay never ran out.
    dlg.reset();
    EXPECT_EQ(storedFilter("Voices"), "organ");
}

TEST_F(ListSearchKeysTest, ReturnWithoutASelectionEndsWithOkAndNoRow) {
    later([&] { press(*dlg, ui::Key_Return); });
    EXPECT_EQ(dlg->doModal(), ui::ModalOk);
    // OK alone does not mean that a row was chosen: a caller has to check the index for -1 as
    // well.
    EXPECT_EQ(dlg->selectedIndex(), -1);
}

TEST_F(ListSearchKeysTest, HeaderSortsOrderByTheTypedValuesAndTheChoiceFollowsTheShownRow) {
    ListSearchDlg::ListCtrl& list = *dlg->list();
    list.setCurSel(1, {});
    struct Step {
        Texts numbers;
        std::string selected;
    };
    // Ascending by value (as text "100" would come first), descending, then the default order.
    const std::vector<Step> steps{
        {{"3", "7", "9", "20", "45", "100"}, "PIANO Pad"},
        {{"100", "45", "20", "9", "7", "3"}, "Organ"},
        {{"20", "3", "100", "7", "45", "9"}, "Electric piano"},
    };
    for (const Step& step : steps) {
        // Each click on the same header moves on to the next of the three orders. The selection
        // stays at view row 1, so ascending it lands on number 7, "PIANO Pad", and descending on
        // 45, "Organ".
        list.onColumnClicked(1);
        EXPECT_EQ(column(*dlg, 1), step.numbers);
        // The selection stays on its place in the view: the row shown there is the one chosen.
        EXPECT_EQ(selectedName(), step.selected);
        EXPECT_EQ(chosenName(), step.selected);
    }
}

TEST_F(ListSearchKeysTest, ADoubleClickAfterASortEndsWithOkAndNamesTheSourceRowClicked) {
    ListSearchDlg::ListCtrl& list = *dlg->list();
    later([&] {
        list.onColumnClicked(1);
        ASSERT_EQ(list.itemText(2, 0), "Caf\xC3\xA9 Noir");
        // A click selects the row before the double click arrives. Ascending by number, view row 2
        // holds 9, which is source row 5.
        table(*dlg).click(2, 0);
        list.nativeDoubleClicked(2, 0);
    });
    EXPECT_EQ(dlg->doModal(), ui::ModalOk);
    EXPECT_EQ(dlg->selectedIndex(), 5);
    EXPECT_EQ(chosenName(), "Caf\xC3\xA9 Noir");
}

TEST_F(ListSearchKeysTest, TheDoubleClickedRowIsChosenEvenWhenAnotherWasSelected) {
    ListSearchDlg::ListCtrl& list = *dlg->list();
    later([&] {
        list.onColumnClicked(0);
        list.setCurSel(0, {});
        // No click comes first, so row 0 is still selected and the double click itself has to move
        // the selection to row 3. The expected name is read from the list, which keeps the test
        // independent of how names sort.
        list.nativeDoubleClicked(3, 1);
    });
    EXPECT_EQ(dlg->doModal(), ui::ModalOk);
    EXPECT_EQ(selectedName(), list.itemText(3, 0));
    EXPECT_EQ(chosenName(), list.itemText(3, 0));
}

} // namespace
} // namespace kvtest
