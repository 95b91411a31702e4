/*
 * Checks how key presses change the selection, move rows or search by typed text. Tests fill the
 * list, choose a selection, set the modifiers with hold() and send keys through press(), then read
 * the selected rows, the journal and the flags left in `lastKey`. The modifiers stay held until
 * the next hold(). Typed letters differ from the other keys in that they are collected first and
 * searched for later, from the queue.
 */
#include "ListFixture.h"

#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

namespace {

using kvtest::ListFixture;
using Rows = std::vector<int>;

class ListKeysTest : public ListFixture {
protected:
    void rowsOf(int n) {
        list->fill(n);
        list->updateContents(true, false);
        list->journal.clear();
    }
    // Selects the rows, the last one given becoming the current row.
    void select(const Rows& rows, int current) { list->setCurSel(current, rows); }
};

TEST_F(ListKeysTest, KeyToRowOnAnEmptyListIsMinusOneForEveryKey) {
    rowsOf(0);
    for (int key : {int(ui::Key_Home), int(ui::Key_End), int(ui::Key_Up), int(ui::Key_Down),
                    int(ui::Key_PageUp), int(ui::Key_PageDown), int('X')})
        EXPECT_EQ(list->keyToRow(key), -1) << key;
}

TEST_F(ListKeysTest, WithNoSelectedRowUpAndDownBothGiveTheFirstRow) {
    rowsOf(5);
    EXPECT_EQ(list->keyToRow(ui::Key_Up), 0);
    EXPECT_EQ(list->keyToRow(ui::Key_Down), 0);
}

TEST_F(ListKeysTest, KeyToRowFollowsTheTopRowAndThePage) {
    rowsOf(100);
    // 21-pixel rows in 200 pixels: 9 whole rows, so a page moves by 8.
    table().top = 10;
    struct Case {
        int key;
        int current;
        int expected;
    };
    // Page keys go first to the edge of the view, then by 8 rows: PageUp from 15 gives the top row
    // 10, from 10 gives 2, and from 5 is held at 0. PageDown from 15 gives 18, from 18 gives 26,
    // and from 95 is held at 99.
    for (const Case& c :
         {Case{ui::Key_Home, 50, 0}, Case{ui::Key_End, 50, 99}, Case{ui::Key_Up, 50, 49},
          Case{ui::Key_Down, 99, 99}, Case{ui::Key_PageUp, 15, 10}, Case{ui::Key_PageUp, 10, 2},
          Case{ui::Key_PageUp, 5, 0}, Case{ui::Key_PageDown, 15, 18},
          Case{ui::Key_PageDown, 18, 26}, Case{ui::Key_PageDown, 95, 99}, Case{'X', 42, 42}}) {
        select({}, c.current);
        EXPECT_EQ(list->keyToRow(c.key), c.expected) << c.key << " from " << c.current;
    }
}

TEST_F(ListKeysTest, ShiftEndExtendsFromTheEndOfTheSelectionAwayFromTheCurrentRow) {
    rowsOf(10);
    hold(ui::kModifierShift);
    // The range is rebuilt from the end opposite the current row. With 5 current the fixed end is
    // 3, giving 3 to 9; with 3 current, below, it is 5, so rows 3 and 4 drop out.
    select({3, 4, 5}, 5);
    press(ui::Key_End);
    EXPECT_EQ(list->selectedRows(), (Rows{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(list->curSel(), 9);
    EXPECT_TRUE(lastKey.handled);

    select({3, 4, 5}, 3);
    press(ui::Key_End);
    EXPECT_EQ(list->selectedRows(), (Rows{5, 6, 7, 8, 9}));
}

TEST_F(ListKeysTest, ShiftHomeWithoutASelectionRunsFromTheFirstRow) {
    rowsOf(10);
    hold(ui::kModifierShift);
    press(ui::Key_Home);
    EXPECT_EQ(list->selectedRows(), Rows{0});
}

TEST_F(ListKeysTest, PageKeysWithoutShiftOrInASingleRowListSelectOnlyTheTarget) {
    rowsOf(10);
    select({3, 4, 5}, 5);
    press(ui::Key_Home);
    EXPECT_EQ(list->selectedRows(), Rows{0});
    EXPECT_TRUE(lastKey.handled);

    // In this mode Shift does not extend: End selects row 9 alone.
    list->setSelectionMode(1);
    hold(ui::kModifierShift);
    press(ui::Key_End);
    EXPECT_EQ(list->selectedRows(), Rows{9});
    EXPECT_EQ(table().scrolledTo.back(), 9);
}

TEST_F(ListKeysTest, UpAndDownStayInTheTableAndAreLeftToIt) {
    rowsOf(3);
    for (int key : {int(ui::Key_Up), int(ui::Key_Down)}) {
        press(key);
        // The list marks the key to stay with the table but leaves it unhandled, so the table does
        // the moving itself.
        EXPECT_TRUE(lastKey.keepLocal);
        EXPECT_FALSE(lastKey.handled);
    }
    press(ui::Key_PageDown);
    EXPECT_FALSE(lastKey.keepLocal);
}

TEST_F(ListKeysTest, ShiftAltArrowsMoveTheSelectedRowsOfAListThatTakesDrops) {
    rowsOf(6);
    list->setDragDropEnabled(true);
    hold(ui::kModifierShift | ui::kModifierAlt);
    select({2, 3}, 3);
    press(ui::Key_Down);
    press(ui::Key_Up);
    // The number is the position to insert at, counted before the move: Down for {2, 3} gives 5,
    // just past row 4, and Up gives 1. The handler only journals, so both keys start from the same
    // rows.
    EXPECT_EQ(list->journal, (std::vector<std::string>{"move 5", "move 1"}));
    EXPECT_TRUE(lastKey.handled);

    list->journal.clear();
    select({5}, 5);
    press(ui::Key_Down);
    select({0}, 0);
    press(ui::Key_Up);
    // At the ends the position is held within the list: 6, the row count, and 0.
    EXPECT_EQ(list->journal, (std::vector<std::string>{"move 6", "move 0"}));
}

TEST_F(ListKeysTest, ShiftAltArrowsMoveNothingWithoutASelectionOrWithoutDrops) {
    rowsOf(6);
    hold(ui::kModifierShift | ui::kModifierAlt);
    select({2}, 2);
    press(ui::Key_Down);
    EXPECT_FALSE(lastKey.handled);
    list->setDragDropEnabled(true);
    list->deselectAll();
    press(ui::Key_Down);
    // With drops enabled the key is used up even though there is nothing to move.
    EXPECT_TRUE(lastKey.handled);
    EXPECT_TRUE(list->journal.empty());
    press(ui::Key_End);
    EXPECT_TRUE(list->selectedRows().empty()) << "other keys do nothing with Shift and Alt";
}

TEST_F(ListKeysTest, ControlASelectsAllRows) {
    rowsOf(4);
    hold(ui::kModifierCtrl);
    press('A');
    EXPECT_EQ(list->selectedRows(), (Rows{0, 1, 2, 3}));
}

TEST_F(ListKeysTest, SetCurSelMinusOneClearsAndShowsTheFirstRow) {
    rowsOf(4);
    select({1, 2}, 2);
    // Row -1 wins over the rows passed with it: row 1 is not selected.
    list->setCurSel(-1, {1});
    EXPECT_TRUE(list->selectedRows().empty());
    EXPECT_EQ(list->curSel(), -1);
    EXPECT_EQ(table().scrolledTo.back(), 0);
}

TEST_F(ListKeysTest, CurSelIsTheRowSelectedLastAndMinusOneWithoutASelection) {
    rowsOf(6);
    EXPECT_EQ(list->curSel(), -1);
    select({1, 4}, 2);
    EXPECT_EQ(list->selectedRows(), (Rows{1, 2, 4}));
    EXPECT_EQ(list->curSel(), 2);
    list->deselectRow(2);
    // Which row becomes current next is left open; it just cannot be the deselected one.
    EXPECT_NE(list->curSel(), 2);
    list->deselectAll();
    EXPECT_EQ(list->curSel(), -1);
}

TEST_F(ListKeysTest, InvertSelectionSelectsExactlyTheOtherRows) {
    rowsOf(5);
    select({0, 3}, 3);
    list->invertSelection();
    EXPECT_EQ(list->selectedRows(), (Rows{1, 2, 4}));
}

class ListTypeAheadTest : public ListFixture {
protected:
    ListTypeAheadTest() {
        list->headers = {"Name"};
        // Two texts begin with "ab" in different case, at rows 2 and 3, and the last begins with a
        // letter outside ASCII.
        list->texts = {{"Apple"}, {"Banana"}, {"abacus"}, {"Abbey"}, {"Ärger"}};
        list->updateContents(true, false);
    }
};

TEST_F(ListTypeAheadTest, KeysTypedTogetherSearchOnceForTheirTextInAnyCase) {
    list->typeAheadColumn = 0;
    press('A');
    press('B');
    EXPECT_EQ(list->typeAheadText(), "ab");
    // Nothing is selected yet, as the search waits in the queue and so runs once for both letters.
    EXPECT_TRUE(list->selectedRows().empty());
    ASSERT_TRUE(kvtest::PumpUntil([&] { return list->curSel() != -1; }, kvtest::kAnswerMs));
    // Row 2, "abacus", is the first match from the top, ahead of "Abbey".
    EXPECT_EQ(list->curSel(), 2);
    EXPECT_EQ(list->typeAheadText(), "");
    // The search emptied the text, so this B starts afresh and finds "Banana"; added to the old
    // text it would have looked for "abb".
    press('B');
    ASSERT_TRUE(kvtest::PumpUntil([&] { return list->curSel() == 1; }, kvtest::kAnswerMs));
}

TEST_F(ListTypeAheadTest, WithoutAColumnOrForOtherKeysNothingIsCollected) {
    press('A');
    EXPECT_EQ(list->typeAheadText(), "");
    list->typeAheadColumn = 0;
    press(ui::Key_Down);
    press(0x7F);
    EXPECT_EQ(list->typeAheadText(), "");
}

TEST_F(ListTypeAheadTest, ASearchWithoutMatchKeepsTheSelectionAndEmptiesTheText) {
    list->typeAheadColumn = 0;
    list->setCurSel(1, {});
    press('Z');
    // Runs the search directly instead of waiting for it.
    list->onTextEntry();
    EXPECT_EQ(list->curSel(), 1);
    EXPECT_EQ(list->typeAheadText(), "");
}

TEST_F(ListTypeAheadTest, FindItemMatchesPrefixesCaseFoldedForAsciiOnly) {
    EXPECT_EQ(list->findItem(0, "BAN"), 1);
    // An empty text is a prefix of every item, so the first row matches.
    EXPECT_EQ(list->findItem(0, ""), 0);
    EXPECT_EQ(list->findItem(0, "apples"), -1);
    EXPECT_EQ(list->findItem(-1, "a"), -1);
    EXPECT_EQ(list->findItem(0, "Är"), 4);
    // Only ASCII letters are folded, so the small umlaut does not match the capital one in row 4.
    EXPECT_EQ(list->findItem(0, "är"), -1);
}

} // namespace
