/*
 * Checks a field that chooses one of several texts, in its drop-down form and in its radio form
 * with all items side by side. Events go to the combo through its handlers, and the fixture
 * records each valueChanged and textChanged notice in one list, so that tests can compare their
 * order too. Menus are answered by a stub that notes their entries and picks one. Time comes from
 * a clock that only the tests and that stub advance.
 */
#include "ui_dialogs/values/ValueCombo.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui_dialogs/values/FieldInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// The choice is an index, with -1 for none. Members are constructed in the order of their
// declaration, so the fake painting, application and window exist before the combo that is created
// in that window.
class ValueComboTest : public testing::Test {
protected:
    // The default argument gives plain tests the drop-down form, while the derived radio fixture
    // passes true.
    explicit ValueComboTest(bool radio = false) : combo(window, radio) {
        combo.setRect({0, 0, 90, 22});
        combo.connect(combo.valueChanged,
                      [this](int v) { signals.push_back("value " + std::to_string(v)); });
        combo.connect(combo.textChanged,
                      [this](const std::string& text) { signals.push_back("text " + text); });
        // Replaces the real time, so that the limits on opening a menu can be tested to the
        // millisecond without waiting.
        combo.now = [this] { return clock; };
    }

    bool key(int code) { return kvtest::KeyTo(combo, code); }
    void type(const std::string& text) { kvtest::TypeTo(combo, text); }
    // Each menu shown: its entries as "text data checked", and the entry the user picks.
    void chooseInMenus(int pick) {
        // Runs in place of showing a menu. A negative pick returns no command, which stands for a
        // menu closed without a choice; otherwise pick is the position of the entry. The data
        // printed with each entry is the index of its item.
        testApp.platform().menuChoice = [this, pick](ui::Menu& menu, std::optional<ui::Point> at) {
            Lines entries;
            for (const auto& item : menu.items()) {
                const ui::Command* c = item->command();
                entries.push_back(c->text + " " + std::to_string(std::get<int>(c->data)) +
                                  (c->checkable ? " checkable" : "") +
                                  (c->checked ? " checked" : "") + (c->colorOf ? " coloured" : ""));
            }
            menus.push_back(entries);
            menuPoints.push_back(at);
            // Two seconds are far more than the 50 ms during which a new request is ignored, so
            // tests can tell whether that time counts from the opening or from the closing.
            clock += 2s; // the menu stays open a while
            return pick < 0 ? nullptr : menu.items()[std::size_t(pick)]->command();
        };
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    ValueCombo combo;
    kvtest::WidgetEvents events{combo};
    Lines signals;
    std::vector<Lines> menus;
    std::vector<std::optional<ui::Point>> menuPoints;
    // Stands still unless a test or the menu stub adds to it.
    ValueCombo::Clock::time_point clock = ValueCombo::Clock::time_point() + 1h;
};

TEST_F(ValueComboTest, ANewComboChoosesNothing) {
    EXPECT_EQ(combo.value(), -1);
    EXPECT_TRUE(combo.items().empty());
    EXPECT_EQ(combo.rows(), 1);
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.accessibilityId(), 4);
    EXPECT_EQ(combo.accessibilityValue(), "");
    combo.setItems({"A", "B"});
    EXPECT_EQ(combo.value(), -1) << "new items change no choice";
    EXPECT_TRUE(signals.empty());
}

// The text argument matters only for -1, so "ignored" is not shown beside item 1. Setting the same
// index again sends nothing, but -1 notifies on each call, even with the same text. The text
// notice carries the item's text, so it is empty for 7 and for -1, where "Free" appears in text()
// alone.
TEST_F(ValueComboTest, SetValueNotifiesWithTheIndexAndTheItemsText) {
    combo.setItems({"A", "B", "C"});
    combo.setValue(1, "ignored");
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.accessibilityValue(), "B");
    combo.setValue(1, "");
    combo.setValue(7, "");
    EXPECT_EQ(combo.value(), 7) << "an index is stored unchecked";
    combo.setValue(-1, "Free");
    combo.setValue(-1, "Free");
    EXPECT_EQ(combo.text(), "Free");
    EXPECT_EQ(signals, (Lines{"value 1", "text B", "value 7", "text ", "value -1", "text ",
                              "value -1", "text "}));
}

// An index of an item also drops the free text shown before, even when the same text is passed
// again.
TEST_F(ValueComboTest, SilentSetValueShowsWithoutANotice) {
    combo.setItems({"A", "B"});
    combo.silentSetValue(-1, "Free");
    EXPECT_EQ(combo.text(), "Free");
    combo.silentSetValue(1, "Free");
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.value(), 1);
    EXPECT_TRUE(signals.empty());
}

// Out of range values go to the nearer end: -5 gives 0, and 9 gives 2, the last of three items.
// With no items there is no such end, and the choice stays at -1.
TEST_F(ValueComboTest, ValidValuesAreLimitedToTheItems) {
    combo.setValidValue(3);
    EXPECT_EQ(combo.value(), -1) << "without items nothing happens";
    combo.setItems({"A", "B", "C"});
    combo.setValidValue(-5);
    EXPECT_EQ(combo.value(), 0);
    combo.setValidValue(9);
    EXPECT_EQ(combo.value(), 2);
}

// The comparison minds the case, so "a" skips "A" and finds index 2. An empty text is searched
// like others and finds the first empty item, 1, before the one at 3.
TEST_F(ValueComboTest, SelectTextPicksTheFirstEqualItemElseShowsTheFallback) {
    combo.setItems({"A", "", "a", ""});
    combo.selectText("a", "x");
    EXPECT_EQ(combo.value(), 2);
    combo.selectText("", "x");
    EXPECT_EQ(combo.value(), 1);
    combo.selectText("Z", "Port 9");
    EXPECT_EQ(combo.value(), -1);
    EXPECT_EQ(combo.text(), "Port 9");
    // An empty item and an index outside the list both give an empty text, so the result alone
    // does not tell them apart.
    EXPECT_EQ(combo.itemText(3), "");
    EXPECT_EQ(combo.itemText(4), "");
    EXPECT_EQ(combo.itemText(-1), "");
}

// Each way of stepping from each end and from -1 over the items A, B, C: the arrows (at the
// right, lower and upper half), the keys, the wheel and the further buttons.
TEST_F(ValueComboTest, ArrowsKeysWheelAndButtonsStepInsideTheItems) {
    combo.setItems({"A", "B", "C"});
    enum Action { LowerArrow, UpperArrow, Wheel, Button };
    // Rows are told apart by the action number alone, so no key listed here may have a code from
    // 100 to 103.
    struct Row {
        int from;
        int action; // a key code, or Action + 100 for the mouse
        int amount; // the wheel's delta or the button
        int expected;
    };
    const int lower = 100 + LowerArrow, upper = 100 + UpperArrow, wheel = 100 + Wheel,
              button = 100 + Button;
    // A step is taken first and then limited to the items: -4 goes forward to 0, and 9 goes back
    // to 2. From -1 the steps land on 0, even the backward ones, except for the upper arrow, which
    // leaves -1 alone. A positive wheel delta and button 16 step back; a negative delta and button
    // 8 step forward. The page keys move by one item as well.
    const Row rows[] = {
        {-1, lower, 0, 0},
        {-1, upper, 0, -1},
        {-1, ui::Key_Down, 0, 0},
        {-1, ui::Key_Up, 0, 0},
        {-1, ui::Key_Left, 0, 0},
        {-1, ui::Key_Right, 0, 0},
        {-1, ui::Key_Home, 0, 0},
        {-1, ui::Key_End, 0, 2},
        {-1, ui::Key_PageDown, 0, 0},
        {-1, ui::Key_PageUp, 0, 0},
        {-1, wheel, 1, 0},
        {-1, wheel, -1, 0},
        {-1, button, 16, 0},
        {-1, button, 8, 0},
        {0, lower, 0, 1},
        {0, upper, 0, 0},
        {0, ui::Key_Down, 0, 1},
        {0, ui::Key_Up, 0, 0},
        {0, ui::Key_Left, 0, 0},
        {0, ui::Key_Right, 0, 1},
        {0, ui::Key_Home, 0, 0},
        {0, ui::Key_End, 0, 2},
        {0, ui::Key_PageDown, 0, 1},
        {0, ui::Key_PageUp, 0, 0},
        {0, wheel, 1, 0},
        {0, wheel, -1, 1},
        {0, button, 16, 0},
        {0, button, 8, 1},
        {2, lower, 0, 2},
        {2, upper, 0, 1},
        {2, ui::Key_Down, 0, 2},
        {2, ui::Key_Up, 0, 1},
        {2, ui::Key_Left, 0, 1},
        {2, ui::Key_Right, 0, 2},
        {2, ui::Key_Home, 0, 0},
        {2, ui::Key_End, 0, 2},
        {2, ui::Key_PageDown, 0, 2},
        {2, ui::Key_PageUp, 0, 1},
        {2, wheel, 1, 1},
        {2, wheel, -1, 2},
        {2, button, 16, 1},
        {2, button, 8, 2},
        {-4, lower, 0, 0},
        {-4, ui::Key_Right, 0, 0},
        {-4, button, 8, 0},
        {9, ui::Key_Down, 0, 2},
        {9, ui::Key_Left, 0, 2},
        {9, upper, 0, 2},
    };
    for (const Row& row : rows) {
        // Sets the start without a notice, so the signals compared below come from the action
        // alone.
        combo.silentSetValue(row.from, "");
        signals.clear();
        bool handled = false;
        // The arrow zone is the rightmost 4 + 1 + 2 + 2 pixels of the 90 by 22 field.
        if (row.action == lower)
            events.press(85, 12);
        else if (row.action == upper)
            events.press(81, 11);
        else if (row.action == wheel)
            events.wheel(40, 5, row.amount);
        else if (row.action == button)
            events.press(40, 5, row.amount);
        else
            handled = key(row.action);
        // Ends the press of the mouse rows, so that no pressed button is carried into the next
        // row.
        events.release(40, 5);
        EXPECT_EQ(combo.value(), row.expected) << row.from << " by " << row.action;
        // A step that ends where it began sends no notice; otherwise the value is announced before
        // the text.
        const Lines expected = row.expected == row.from
                                   ? Lines{}
                                   : Lines{"value " + std::to_string(row.expected),
                                           "text " + combo.itemText(row.expected)};
        EXPECT_EQ(signals, expected) << row.from << " by " << row.action;
        // Up and Down are reported as handled even when the choice does not change; the other keys
        // here are not.
        EXPECT_EQ(handled, row.action == ui::Key_Up || row.action == ui::Key_Down)
            << row.from << " by " << row.action;
    }
    EXPECT_TRUE(menus.empty()) << "no click opened the menu";
}

TEST_F(ValueComboTest, WithoutItemsNothingMoves) {
    // A menu that opened here would be dismissed, so no choice can come from one.
    chooseInMenus(-1);
    for (int code : {ui::Key_Down, ui::Key_Up, ui::Key_Right, ui::Key_Home, ui::Key_End,
                     ui::Key_PageDown, ui::Key_PageUp})
        key(code);
    events.press(85, 12);
    events.release(85, 12);
    events.wheel(40, 5, -1);
    events.wheel(40, 5, 1);
    events.press(40, 5, 8);
    EXPECT_EQ(combo.value(), -1);
    EXPECT_TRUE(signals.empty());
}

// 0 means no arrow, 1 the lower and 2 the upper one.
TEST_F(ValueComboTest, AnArrowShowsPressedUntilTheButtonIsReleased) {
    combo.setItems({"A", "B"});
    events.press(85, 12);
    EXPECT_EQ(combo.pressedArrow(), 1);
    events.release(85, 12);
    EXPECT_EQ(combo.pressedArrow(), 0);
    events.press(85, 3);
    EXPECT_EQ(combo.pressedArrow(), 2);
}

TEST_F(ValueComboTest, TheWheelTakesTheFocus) {
    combo.setItems({"A", "B"});
    EXPECT_FALSE(combo.isFocused());
    events.wheel(40, 5, -1);
    EXPECT_TRUE(combo.isFocused());
}

// Shift alone blocks both keys. With Alt held, Down opens the menu even if Shift is held too, and
// the stub's pick of entry 1 becomes the value.
TEST_F(ValueComboTest, KeysWithModifiersDoNothingButAltDownOpensTheMenu) {
    combo.setItems({"A", "B"});
    chooseInMenus(1);
    testApp.services().modifiers = ui::kModifierShift;
    key(ui::Key_Down);
    key(ui::Key_End);
    EXPECT_EQ(combo.value(), -1);
    testApp.services().modifiers = ui::kModifierAlt | ui::kModifierShift;
    key(ui::Key_Down);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(combo.value(), 1);
}

TEST_F(ValueComboTest, TheMenuListsTheItemsAtTheFieldAndTakesTheChoice) {
    combo.setItems({"Red", "Green", "Blue"});
    combo.colorProvider = [](std::string_view) { return Color::fromRgb(1, 2, 3); };
    combo.setRect({10, 20, 90, 22});
    combo.silentSetValue(1, "");
    chooseInMenus(2);
    // x = 30 lies left of the arrow zone, so the press opens the menu instead of stepping.
    events.press(30, 5);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (Lines{"Red 0 checkable coloured", "Green 1 checkable checked coloured",
                               "Blue 2 checkable coloured"}));
    // The menu is placed at the field's own top left corner in screen coordinates, not where the
    // click was.
    EXPECT_EQ(menuPoints[0], combo.toScreen(ui::Point{0, 0}));
    EXPECT_EQ(combo.value(), 2);
    EXPECT_EQ(signals, (Lines{"value 2", "text Blue"}));
}

TEST_F(ValueComboTest, ADismissedMenuChangesNothing) {
    combo.setItems({"A", "B"});
    chooseInMenus(-1);
    combo.dropDown();
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(combo.value(), -1);
    EXPECT_TRUE(signals.empty());
}

// The ignored request at 49 ms starts the wait anew. That is why the next one, 98 ms after the
// menu closed, is ignored as well, while the last, exactly 50 ms after its predecessor, opens the
// menu.
TEST_F(ValueComboTest, RequestsWithin50MsOfTheLastOrOfTheMenusClosingOpenNoMenu) {
    combo.setItems({"A", "B"});
    chooseInMenus(-1);
    combo.dropDown();
    // The menu was open for two seconds; the click that closed it comes at once.
    clock += 49ms;
    combo.dropDown();
    EXPECT_EQ(menus.size(), 1u);
    clock += 49ms;
    combo.dropDown();
    EXPECT_EQ(menus.size(), 1u) << "each request counts from the one before";
    clock += 50ms;
    combo.dropDown();
    EXPECT_EQ(menus.size(), 2u);
}

// Letters are collected until the timer runs out, and only then is an item chosen. Control
// characters are left out, so "g", "\x01" and "R" search for "gr". Blanks in the items are skipped
// as well: "G Rand" counts as "GRand" and comes before "Grand Piano".
TEST_F(ValueComboTest, TypedLettersPickTheFirstItemThatBeginsWithThemIgnoringCaseAndBlanks) {
    combo.setItems({"Organ", "G Rand", "Grand Piano"});
    type("g");
    type("\x01");
    type("R");
    EXPECT_TRUE(combo.typeAheadTimer().isActive());
    EXPECT_EQ(combo.typeAheadTimer().interval(), 750);
    EXPECT_EQ(combo.value(), -1);
    // The tests fire the timeout themselves rather than wait 750 ms.
    combo.typeAheadTimer().timeout();
    EXPECT_EQ(combo.value(), 1);
    type(" ");
    combo.typeAheadTimer().timeout();
    type("x");
    combo.typeAheadTimer().timeout();
    EXPECT_EQ(combo.value(), 1) << "blanks alone and unknown letters pick nothing";
    type("gRAN");
    combo.typeAheadTimer().timeout();
    EXPECT_EQ(combo.value(), 1) << "the first match wins";
    // Finds "Organ" only because each timeout also empties the collected letters.
    type("or");
    combo.typeAheadTimer().timeout();
    EXPECT_EQ(combo.value(), 0);
}

// The colour function is set in both drawings, but the free text gets no square: it starts at
// 4.86, recorded as 4. The item's text moves by 1 + 13 to 18.
TEST_F(ValueComboTest, TheDropDownFormShowsTheFreeTextDimAndTheItemWithItsColour) {
    combo.setItems({"Red"});
    combo.colorProvider = [](std::string_view) { return Color::fromRgb(200, 0, 0); };
    combo.setValue(-1, "Nothing");
    kvtest::RecordingPainter first;
    combo.draw(first.painter(), combo.localRect());
    combo.setValue(0, "");
    kvtest::RecordingPainter second;
    combo.draw(second.painter(), combo.localRect());
    auto texts = [](const kvtest::RecordingPainter& r) {
        Lines out;
        for (const kvtest::PaintCall& call : r.calls())
            if (call.op == "text")
                out.push_back(call.describe());
        return out;
    };
    // Text from 2.86 + 2 units in, and after the 13-pixel square 1 + 13 further.
    ASSERT_EQ(texts(first).size(), 1u);
    EXPECT_TRUE(texts(first)[0].starts_with("text 4 ")) << texts(first)[0];
    EXPECT_NE(texts(first)[0].find("Nothing"), std::string::npos);
    ASSERT_EQ(texts(second).size(), 1u);
    EXPECT_TRUE(texts(second)[0].starts_with("text 18 ")) << texts(second)[0];
    EXPECT_NE(texts(second)[0].find("Red"), std::string::npos);
}

class RadioComboTest : public ValueComboTest {
protected:
    RadioComboTest() : ValueComboTest(true) {}

    // Draws once and discards the recording, for tests that need the item rectangles laid out for
    // the current size before they read or click them.
    void layOut() {
        kvtest::RecordingPainter recorder;
        combo.draw(recorder.painter(), combo.localRect());
    }
};

TEST_F(RadioComboTest, ARadioFormWithoutItemsDrawsNoItems) {
    kvtest::RecordingPainter recorder;
    combo.draw(recorder.painter(), combo.localRect());
    for (const kvtest::PaintCall& call : recorder.calls())
        EXPECT_NE(call.op, "text");
    EXPECT_TRUE(combo.itemRects().empty());
}

// The rounded widths rarely add up to the inner width, so the last column ends at the inner edge:
// it starts at 1 + 3 * 22 = 67 and gets 90 - 67 = 23. With two rows there are two columns of
// int(44.5 + 0.5) = 45, which leaves 44 for the second, and each row is 20 / 2 = 10 high.
TEST_F(RadioComboTest, ItemsSitSideBySideAndTheLastColumnTakesTheRest) {
    combo.setItems({"A", "B", "C", "D"});
    EXPECT_EQ(combo.itemRects().size(), 4u);
    combo.setRect({0, 0, 91, 22});
    layOut();
    // Inner 89 by 20 from (1, 1): columns of int(22.25 + 0.5) = 22.
    EXPECT_EQ(combo.itemRects()[0], (ui::Rect{1, 1, 22, 20}));
    EXPECT_EQ(combo.itemRects()[2], (ui::Rect{45, 1, 22, 20}));
    EXPECT_EQ(combo.itemRects()[3], (ui::Rect{67, 1, 23, 20}));
    combo.setRows(2);
    layOut();
    EXPECT_EQ(combo.itemRects()[1], (ui::Rect{46, 1, 44, 10}));
    EXPECT_EQ(combo.itemRects()[2], (ui::Rect{1, 11, 45, 10}));
}

// At a width of 90 the inner 88 make four columns of 22, so x = 50 falls into the third, which
// runs from 45 to 67. A click in this form chooses directly and opens no menu.
TEST_F(RadioComboTest, ALeftClickOnAnItemChoosesIt) {
    combo.setItems({"A", "B", "C", "D"});
    layOut();
    events.press(50, 5, 16);
    EXPECT_EQ(combo.value(), -1) << "only the left button counts";
    events.press(50, 5);
    EXPECT_EQ(combo.value(), 2);
    events.release(50, 5);
    events.press(0, 0);
    EXPECT_EQ(combo.value(), 2) << "the frame belongs to no item";
    EXPECT_TRUE(menus.empty());
}

// Space starts at the first item when nothing is chosen and goes from the last back to the first.
// Up and Down move by the number of columns, unlike the single steps of the drop-down form, and a
// move that would leave the items is dropped rather than limited.
TEST_F(RadioComboTest, SpaceCyclesAndUpAndDownMoveByRows) {
    combo.setItems({"A", "B", "C"});
    for (int expected : {0, 1, 2, 0}) {
        EXPECT_FALSE(key(' '));
        EXPECT_EQ(combo.value(), expected);
    }
    key(ui::Key_Down);
    key(ui::Key_Up);
    EXPECT_EQ(combo.value(), 0) << "one row: nothing above or below";
    combo.setItems({"A", "B", "C", "D"});
    combo.setRows(2);
    // Four items in two rows make two columns, so Down goes from 0 to 2. The next one would reach
    // 4, which does not exist, and the choice stays.
    key(ui::Key_Down);
    EXPECT_EQ(combo.value(), 2);
    key(ui::Key_Down);
    EXPECT_EQ(combo.value(), 2);
    key(ui::Key_Up);
    EXPECT_EQ(combo.value(), 0);
    key(ui::Key_Home);
    // With Ctrl held, Space must not cycle, or the value would become 1.
    testApp.services().modifiers = ui::kModifierCtrl;
    key(' ');
    EXPECT_EQ(combo.value(), 0);
}

} // namespace
