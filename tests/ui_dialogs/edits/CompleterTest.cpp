/*
 * Drives an edit box and its completion pop-up through the fixture: what is offered, where and how
 * large the pop-up opens, and which keys it takes. The tests set the offered texts, open the
 * pop-up by a call or a key press, and look at its list. The result of press() tells whether the
 * key was used up or left to the text field. Choices may arrive through the event queue, so tests
 * drain it before they look at the chosen text.
 */
#include "EditBoxFixture.h"

#include "ui/input/KeyCodes.h"

namespace {

using kvtest::EditBoxTest;
using kvtest::Lines;

// Gives "item 0" up to "item " followed by count - 1; a count of 0 gives no lines.
Lines Numbered(int count) {
    Lines out;
    for (int i = 0; i < count; ++i)
        out.push_back("item " + std::to_string(i));
    return out;
}

TEST_F(EditBoxTest, ThePopUpIsTwoPixelsTallerThanItsRowsAndShowsAtMostTwenty) {
    // The second number is how many rows the height allows for. Of 25 strings 20 fit, yet the list
    // still holds all 25. With no strings the pop-up is shown all the same, 2 pixels high.
    const struct {
        int strings;
        int rows;
    } cases[] = {{25, 20}, {20, 20}, {3, 3}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        offered = Numbered(c.strings);
        completer().showAll({40, 50}, 180);
        const int h = list().modelRowHeight();
        EXPECT_TRUE(popupShown()) << c.strings;
        EXPECT_EQ(completer().windowRect().height, float(h * c.rows + 2)) << c.strings;
        EXPECT_EQ(completer().windowRect().width, 180.0f);
        EXPECT_EQ(list().rows(), c.strings);
    }
}

TEST_F(EditBoxTest, ThePopUpOpensUnderTheBoxAtItsWidth) {
    offered = {"Piano", "Organ"};
    box->showCompleter("");
    const ui::Rect r = box->rect();
    // The lower left corner of the box, turned into screen coordinates because the pop-up's
    // rectangle is given in those.
    const ui::Point corner = window.toScreen(ui::Point{r.x, r.y + r.height});
    EXPECT_EQ(completer().windowRect().x, corner.x);
    EXPECT_EQ(completer().windowRect().y, corner.y);
    // The width is cut to whole pixels.
    EXPECT_EQ(completer().windowRect().width, float(int(r.width)));
    // The source was asked exactly once, with the text passed in.
    EXPECT_EQ(asked, (Lines{""}));
}

TEST_F(EditBoxTest, FilteringHidesThePopUpWhenNothingOrOnlyTheTypedTextIsOffered) {
    offered = {"Piano", "Pipe organ", "Strings"};
    box->showCompleter("pi");
    EXPECT_TRUE(popupShown());
    // Both texts that begin with "pi" in another case are offered; Strings is not.
    EXPECT_EQ(list().items, (Lines{"Piano", "Pipe organ"}));
    // The source offers Piano for piano: the text is complete already.
    box->showCompleter("piano");
    EXPECT_FALSE(popupShown());
    // Hiding is not final: the next text with a real offer brings the pop-up back.
    box->showCompleter("s");
    EXPECT_TRUE(popupShown());
    box->showCompleter("x");
    EXPECT_FALSE(popupShown());
    // A different case of a non-ASCII letter counts as the same text too.
    offered = {"\xC3\x89tude"};
    box->showCompleter("\xC3\xA9tude");
    EXPECT_FALSE(popupShown());
}

TEST_F(EditBoxTest, WithoutASourceNothingOpens) {
    box->setCompleterData({});
    box->showCompleter("");
    box->showCompleter("a");
    EXPECT_FALSE(popupShown());
}

TEST_F(EditBoxTest, UpAndDownWrapAroundTheEndsOfTheList) {
    // Down from the last row goes to 0 and Up from row 0 goes to the last. With nothing selected
    // (-1), Down takes the first row and Up the last.
    const Lines three{"a", "b", "c"};
    const struct {
        Lines offered;
        int selected;
        int key;
        int expected;
    } cases[] = {
        {three, -1, ui::Key_Down, 0},
        {three, -1, ui::Key_Up, 2},
        {three, 0, ui::Key_Down, 1},
        {three, 2, ui::Key_Down, 0},
        {three, 0, ui::Key_Up, 2},
        {three, 2, ui::Key_Up, 1},
        // Two rows: one step up is one step down, but without a selection Up still takes the
        // last row.
        {{"a", "b"}, -1, ui::Key_Up, 1},
        {{"a", "b"}, -1, ui::Key_Down, 0},
        {{"a", "b"}, 0, ui::Key_Up, 1},
        {{"a", "b"}, 1, ui::Key_Up, 0},
        {{"a"}, -1, ui::Key_Up, 0},
        {{"a"}, 0, ui::Key_Down, 0},
    };
    for (const auto& c : cases) {
        offered = c.offered;
        box->showCompleter("");
        // Each case sets its own starting row, so it does not depend on where the case before
        // ended. For -1 the set of selected rows must be empty as well.
        list().setCurSel(c.selected,
                         c.selected == -1 ? std::vector<int>{} : std::vector{c.selected});
        EXPECT_TRUE(press(c.key)) << c.offered.size() << " " << c.selected << " " << c.key;
        EXPECT_EQ(list().curSel(), c.expected)
            << c.offered.size() << " " << c.selected << " " << c.key;
        EXPECT_TRUE(popupShown());
    }
}

TEST_F(EditBoxTest, ArrowsOnAnEmptyListAndOtherKeysAreLeftToTheField) {
    offered = {};
    box->showCompleter("");
    // An empty text with no offers still shows the pop-up, so the keys below meet a visible but
    // empty list.
    ASSERT_TRUE(popupShown());
    EXPECT_FALSE(press(ui::Key_Down));
    EXPECT_FALSE(press(ui::Key_Up));
    EXPECT_FALSE(press('A'));
    EXPECT_FALSE(press(ui::Key_Left));
    EXPECT_TRUE(popupShown());
}

TEST_F(EditBoxTest, ReturnWithoutASelectedRowKeepsThePopUpAndEscapeHidesIt) {
    offered = {"a", "b"};
    box->showCompleter("");
    // Makes sure that no row is selected, so Return has nothing to choose.
    list().setCurSel(-1, {});
    Lines chosen;
    completer().chosen.connect([&chosen](const std::string& s) { chosen.push_back(s); });
    // The key is used up although nothing is chosen, so the field does not get it while the pop-up
    // is open.
    EXPECT_TRUE(press(ui::Key_Return));
    EXPECT_TRUE(press(ui::Key_Enter));
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(press(ui::Key_Escape));
    EXPECT_FALSE(popupShown());
    // Run the queue first, so that a choice delivered late would still be noticed.
    drain();
    EXPECT_TRUE(chosen.empty());
    // Hidden, the keys are the field's again.
    EXPECT_FALSE(press(ui::Key_Escape));
    EXPECT_FALSE(press(ui::Key_Down));
}

TEST_F(EditBoxTest, WithAModifierHeldTheListKeysStayWithTheField) {
    offered = {"a", "b"};
    box->showCompleter("");
    // Each modifier is tried alone. Neither the selection nor the pop-up may change, which the
    // checks after the loop confirm.
    for (int modifiers : {ui::kModifierCtrl, ui::kModifierAlt, ui::kModifierShift}) {
        EXPECT_FALSE(press(ui::Key_Down, modifiers)) << modifiers;
        EXPECT_FALSE(press(ui::Key_Escape, modifiers)) << modifiers;
    }
    EXPECT_EQ(list().curSel(), -1);
    EXPECT_TRUE(popupShown());
}

TEST_F(EditBoxTest, AltDownOpensTheWholeList) {
    offered = {"a", "b"};
    // None of the offers begins with this text, so the full list seen below shows that Alt+Down
    // does not filter by what is typed.
    box->setText("zz");
    EXPECT_FALSE(press(ui::Key_Down));
    EXPECT_FALSE(popupShown());
    // Shift held as well does not get in the way of Alt+Down.
    EXPECT_TRUE(press(ui::Key_Down, ui::kModifierAlt | ui::kModifierShift));
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(list().items, (Lines{"a", "b"}));
}

TEST_F(EditBoxTest, AClickedRowIsChosenAndThePointerSelectsTheRowUnderIt) {
    offered = {"a", "b", "c"};
    box->showCompleter("");
    const ui::Rect second = list().itemRect(1, 0);
    MouseEvent move;
    // Two pixels inside the second row, away from its edge.
    move.x = int(second.x + 2);
    move.y = int(second.y + 2);
    list().onMouseMove(move);
    EXPECT_EQ(list().curSel(), 1);
    Lines completed;
    box->completed.connect([&completed](const std::string& s) { completed.push_back(s); });
    // The clicked row 2 counts, not row 1 that the pointer had selected. The pop-up is hidden at
    // once, while the text is checked after the queue has run.
    list().onItemClicked(2, 0);
    EXPECT_FALSE(popupShown());
    drain();
    EXPECT_EQ(completed, (Lines{"c"}));
    EXPECT_EQ(box->text(), "c");
}

} // namespace
