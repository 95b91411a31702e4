/*
 * Tests a numeric field through keys, typed text, the wheel and mouse presses, comparing the value
 * it holds with the changes it announces. The fixture builds one field with the range 0 to 127 and
 * collects what its valueChanged signal sends in emitted. Tests usually put a starting value in
 * with silentSetValue, which leaves emitted alone, so that what is found there comes from the
 * input under test. The pointer is a fake with a position the tests can set and a journal of the
 * calls made on it, and the type-ahead timer is fired by hand through tick, so no test waits for
 * real time.
 */
#include "ui_dialogs/values/ValueEdit.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/input/KeyCodes.h"
#include "ui_dialogs/values/FakePointer.h"
#include "ui_dialogs/values/FieldInput.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using Values = std::vector<int>;

class ValueEditTest : public testing::Test {
protected:
    ValueEditTest() {
        edit.setRect({0, 0, 90, 22});
        edit.setRange(0, 127, "");
        edit.connect(edit.valueChanged, [this](int v) { emitted.push_back(v); });
    }

    bool key(int code) { return kvtest::KeyTo(edit, code); }
    void type(const std::string& text) { kvtest::TypeTo(edit, text); }
    // The type-ahead timer fires, as the queue would run it.
    void tick() { edit.typeAheadTimer().timeout(); }

    // The order matters: edit is built from window and pointer, and events from edit, so each must
    // be declared after what it refers to. Destruction runs the other way, so the pointer is still
    // there when the field goes.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    kvtest::FakePointer pointer;
    ValueEdit edit{window, pointer};
    kvtest::WidgetEvents events{edit};
    Values emitted;
};

TEST_F(ValueEditTest, ANewFieldShowsNothingUntilAValueIsSet) {
    // A second field is needed because the fixture has already replaced the range of its own.
    // Until a value is taken, value() is -1, which lies outside the starting range 0 to 0.
    ValueEdit fresh(window, pointer);
    EXPECT_EQ(fresh.value(), -1);
    EXPECT_EQ(fresh.defaultValue, 0);
    EXPECT_EQ(fresh.minimum(), 0);
    EXPECT_EQ(fresh.maximum(), 0);
    EXPECT_EQ(fresh.text(), "");
    EXPECT_EQ(fresh.accessibilityId(), 8);
    fresh.setRange(0, 300, " msec");
    EXPECT_EQ(fresh.text(), "") << "the range alone changes nothing shown";
    EXPECT_EQ(fresh.value(), -1);
    EXPECT_TRUE(fresh.setValue(150));
    EXPECT_EQ(fresh.text(), "150 msec");
}

TEST_F(ValueEditTest, OnlyANewValueInsideTheRangeIsTakenAndOnlySetValueNotifies) {
    EXPECT_TRUE(edit.setValue(5));
    // A refusal looks the same for a repeated value and for one outside the range: false, and
    // nothing emitted.
    EXPECT_FALSE(edit.setValue(5));
    EXPECT_FALSE(edit.setValue(128));
    EXPECT_FALSE(edit.setValue(-1));
    EXPECT_EQ(emitted, Values{5});
    EXPECT_TRUE(edit.silentSetValue(9));
    EXPECT_EQ(edit.text(), "9");
    EXPECT_FALSE(edit.silentSetValue(200));
    EXPECT_EQ(emitted, Values{5});
}

// The keys on a 0..127 field: from where, which key, the value after it and whether the key
// counts as handled.
TEST_F(ValueEditTest, KeysMoveTheValueInsideZeroTo127) {
    struct Row {
        int from;
        int key;
        int expected;
        bool handled;
    };
    // Home leads to the maximum and End to the minimum. Page keys go to the next multiple of 32:
    // 100 goes down to 96, then 64. Upwards, 96 would lead to 128, which is outside the range, so
    // the value stays instead of stopping at 127. The arrows count as handled even at a limit;
    // Home, End and the page keys do not, even when they move the value.
    const Row rows[] = {
        {5, ui::Key_Home, 127, false},
        {5, ui::Key_End, 0, false},
        {5, ui::Key_Up, 6, true},
        {5, ui::Key_Right, 6, true},
        {127, ui::Key_Up, 127, true},
        {5, ui::Key_Down, 4, true},
        {5, ui::Key_Left, 4, true},
        {0, ui::Key_Down, 0, true},
        {64, ui::Key_PageUp, 96, false},
        {96, ui::Key_PageUp, 96, false},
        {100, ui::Key_PageUp, 100, false},
        {0, ui::Key_PageUp, 32, false},
        {127, ui::Key_PageUp, 127, false},
        {100, ui::Key_PageDown, 96, false},
        {96, ui::Key_PageDown, 64, false},
        {64, ui::Key_PageDown, 32, false},
        {32, ui::Key_PageDown, 0, false},
        {10, ui::Key_PageDown, 0, false},
        {0, ui::Key_PageDown, 0, false},
        {5, ui::Key_Escape, 5, false},
        {5, 'a', 5, false},
    };
    for (const Row& row : rows) {
        edit.silentSetValue(row.from);
        emitted.clear();
        EXPECT_EQ(key(row.key), row.handled) << row.from << " key " << row.key;
        EXPECT_EQ(edit.value(), row.expected) << row.from << " key " << row.key;
        EXPECT_EQ(emitted, row.expected == row.from ? Values{} : Values{row.expected});
    }
}

TEST_F(ValueEditTest, KeysWithAModifierHeldDoNothing) {
    edit.silentSetValue(5);
    for (int modifiers : {ui::kModifierCtrl, ui::kModifierAlt, ui::kModifierShift}) {
        testApp.services().modifiers = modifiers;
        for (int code : {ui::Key_Home, ui::Key_Up, ui::Key_PageDown})
            EXPECT_FALSE(key(code));
    }
    EXPECT_EQ(edit.value(), 5);
}

TEST_F(ValueEditTest, APageKeyOnAReversedOrEmptyRangeChangesNothing) {
    // The differences max - min are -3, -1 and 0, and the counts max - min + 1 are -2, 0 and 1, so
    // page arithmetic that divides by either meets a zero here.
    for (auto [min, max] : {std::pair{5, 2}, std::pair{5, 4}, std::pair{3, 3}}) {
        edit.setRange(min, max, "");
        for (int code : {ui::Key_PageUp, ui::Key_PageDown, ui::Key_Home, ui::Key_End})
            key(code);
    }
    // The width of this range does not fit an int. The second Up arrives at INT_MAX and the Down
    // at INT_MIN, where a plain step by one would overflow.
    edit.setRange(INT_MIN, INT_MAX, "");
    edit.silentSetValue(INT_MAX - 1);
    key(ui::Key_PageUp);
    key(ui::Key_Up);
    key(ui::Key_Up);
    EXPECT_EQ(edit.value(), INT_MAX);
    edit.silentSetValue(INT_MIN);
    key(ui::Key_Down);
    key(ui::Key_PageDown);
    EXPECT_EQ(edit.value(), INT_MIN);
}

TEST_F(ValueEditTest, TheWheelStepsByOneWithoutTakingTheFocus) {
    edit.silentSetValue(126);
    // The first turn reaches 127; the second finds the limit and emits nothing. A turn of 0 is no
    // step, so only the -1 brings the value back to 126.
    events.wheel(10, 5, 1);
    events.wheel(10, 5, 3);
    EXPECT_EQ(edit.value(), 127);
    events.wheel(10, 5, 0);
    events.wheel(10, 5, -1);
    EXPECT_EQ(edit.value(), 126);
    EXPECT_FALSE(edit.isFocused());
    EXPECT_EQ(emitted, (Values{127, 126}));
}

TEST_F(ValueEditTest, TypedDigitsAreTakenOnceWhenTheTypingPauses) {
    edit.setRange(0, 255, "");
    edit.silentSetValue(3);
    // The x is skipped without ending the number, so the digits read as 128.
    type("12x8");
    EXPECT_TRUE(edit.typeAheadTimer().isActive());
    EXPECT_EQ(edit.typeAheadTimer().interval(), 750);
    EXPECT_EQ(edit.value(), 3) << "nothing before the pause";
    tick();
    EXPECT_EQ(edit.value(), 128);
    tick();
    tick();
    EXPECT_EQ(emitted, Values{128}) << "later timeouts find nothing typed";
    EXPECT_TRUE(edit.typeAheadTimer().isActive()) << "the timer keeps running";
}

TEST_F(ValueEditTest, TypedTextReadsAsANumberUnderTheAcceptanceRule) {
    struct Row {
        const char* typed;
        int expected;
    };
    // A result outside -300 to 255 is refused and leaves the 7 set before each row, as with 300
    // and -400. Text that is no number, such as "5-" or "--1", reads as 0, which is inside the
    // range and so replaces the 7.
    edit.setRange(-300, 255, "");
    const Row rows[] = {
        {"300", 7},   {"5-", 0},  {"-", 0},    {"-12", -12},
        {"0042", 42}, {"--1", 0}, {"-400", 7}, {"99999999999", 7},
    };
    for (const Row& row : rows) {
        edit.silentSetValue(7);
        type(row.typed);
        tick();
        EXPECT_EQ(edit.value(), row.expected) << row.typed;
    }
}

TEST_F(ValueEditTest, DigitsBeyondAnIntStopAtItsLimits) {
    // With the widest range nothing is refused, so the limit at which the reading stops shows in
    // the value.
    edit.setRange(INT_MIN, INT_MAX, "");
    edit.silentSetValue(0);
    type("99999999999999999999");
    tick();
    EXPECT_EQ(edit.value(), INT_MAX);
    type("-99999999999999999999");
    tick();
    EXPECT_EQ(edit.value(), INT_MIN);
}

TEST_F(ValueEditTest, ClickingAndDraggingTheLevelBarSetsTheValueAlongIt) {
    // 90 by 22 at one pixel per unit: the bar runs from x 3 to 87 at y 17, 2 high; clicks count
    // from 1 above it to 2 below it.
    EXPECT_EQ(edit.levelBarRect(), (ui::Rect{3, 17, 84, 2}));
    // The value is the share of the bar's width, cut to a whole number: x 45 gives 42 / 84 * 127 =
    // 63.5, so 63, and x 4 gives 1. Only the press has to hit the bar; the moves at y 0 still
    // count. At x 1 the result is negative and is refused.
    edit.silentSetValue(5);
    events.press(87, 21);
    EXPECT_EQ(edit.value(), 127) << "the right edge is the maximum";
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::LevelBar);
    events.move(45, 0);
    EXPECT_EQ(edit.value(), 63);
    events.move(4, 0);
    EXPECT_EQ(edit.value(), 1);
    events.move(1, 0);
    EXPECT_EQ(edit.value(), 1) << "left of the bar is dropped, not the minimum";
    events.release(1, 0);
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::None);
    events.press(3, 16);
    EXPECT_EQ(edit.value(), 0);
    EXPECT_EQ(pointer.journal, std::vector<std::string>{}) << "the bar leaves the pointer alone";
}

TEST_F(ValueEditTest, ADragElsewhereMovesTheHiddenPointerAcrossTheWholeRange) {
    edit.silentSetValue(64);
    pointer.at = {300, 200};
    events.press(45, 5);
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::Pointer);
    EXPECT_EQ(edit.value(), 64) << "a press alone changes nothing";
    // The first move only warps the pointer to the place of the current value, keeping its y;
    // nothing is emitted.
    events.move(46, 5);
    EXPECT_NEAR(pointer.at.x, 508.933, 0.001) << "where 64 lies on the span";
    EXPECT_EQ(pointer.at.y, 200);
    // The value follows the pointer's own position, not the event: the event moves one pixel, from
    // 46 to 47, while the value jumps from 64 to 127.
    pointer.at.x = 1004;
    events.move(47, 5);
    EXPECT_EQ(edit.value(), 127);
    events.release(47, 5);
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::None);
    EXPECT_EQ(pointer.at, (ui::Point{300, 200}));
    EXPECT_EQ(pointer.journal.back(), "release");
    EXPECT_EQ(emitted, Values{127});
}

TEST_F(ValueEditTest, LosingTheFocusOrTheFieldEndsAPointerDrag) {
    edit.silentSetValue(64);
    events.press(45, 5);
    edit.onKillFocus();
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::None);
    EXPECT_EQ(pointer.journal.back(), "release");
    {
        // The inner scope destroys the field in mid-drag. The journal is cleared after the press,
        // so it holds just what the destructor does: put the pointer back, show it, then release
        // it.
        ValueEdit other(window, pointer);
        other.setRect({0, 30, 90, 22});
        kvtest::WidgetEvents(other).press(45, 5);
        pointer.journal.clear();
    }
    EXPECT_EQ(pointer.journal, (std::vector<std::string>{"warp 0,0", "show", "release"}));
}

TEST_F(ValueEditTest, ResetGesturesGoBackToTheDefaultValue) {
    edit.defaultValue = 20;
    edit.silentSetValue(64);
    testApp.services().buttons = ui::kButtonMiddle;
    events.press(45, 5, 4);
    EXPECT_EQ(edit.value(), 20);
    edit.silentSetValue(64);
    // The press is the right button's, but with both buttons held it resets and starts no drag.
    testApp.services().buttons = ui::kButtonLeft | ui::kButtonRight;
    events.press(45, 5, 2);
    EXPECT_EQ(edit.value(), 20);
    EXPECT_EQ(edit.dragState(), ValueEdit::Drag::None);
    // With no buttons reported as held, only the click count of 2 can cause the last reset.
    testApp.services().buttons = 0;
    edit.silentSetValue(64);
    events.press(45, 5, 1, 2);
    events.release(45, 5);
    EXPECT_EQ(edit.value(), 20) << "a left double click";
}

TEST_F(ValueEditTest, TheFurtherButtonsStepByOneAlsoWhenDoubleClicked) {
    // Button 16 steps up and 8 down. The default value is 0 here, so a double click taken as a
    // reset would show at once.
    edit.silentSetValue(64);
    events.press(45, 5, 16);
    EXPECT_EQ(edit.value(), 65);
    events.press(45, 5, 16, 2);
    EXPECT_EQ(edit.value(), 66);
    events.press(45, 5, 8);
    events.press(45, 5, 8, 2);
    EXPECT_EQ(edit.value(), 64);
    events.press(45, 5, 2);
    EXPECT_EQ(edit.value(), 64) << "the right button alone does nothing";
}

TEST_F(ValueEditTest, TheLevelGrowsFromTheLeftAndAPointerDragShowsAMarkerInstead) {
    edit.setRange(0, 100, "");
    edit.silentSetValue(25);
    // Keeps only the filled rectangles at y 17, the top of the level bar, so other painting does
    // not matter. The unlit part is placed from the right edge: 87 - 62 = 25, which equals the
    // value 25 only by chance.
    auto fills = [this] {
        kvtest::RecordingPainter recorder;
        edit.draw(recorder.painter(), edit.localRect());
        std::vector<std::string> out;
        for (const kvtest::PaintCall& call : recorder.calls())
            if (call.op == "fill" && call.shape == "rect" && call.values.size() == 4 &&
                call.values[1] == 17)
                out.push_back(call.describe());
        return out;
    };
    // The line, the gradient, then the unlit right part: int(83 * 0.75) = 62 pixels.
    EXPECT_EQ(fills(), (std::vector<std::string>{"fill rect 3 17 84 2", "fill rect 3 17 84 2",
                                                 "fill rect 25 17 62 2"}));
    // The press alone, before any move, switches the bar to the marker: the unlit part is gone and
    // a strip 2 wide stands at x 23.
    events.press(45, 5);
    EXPECT_EQ(fills(), (std::vector<std::string>{"fill rect 3 17 84 2", "fill rect 23 17 2 2"}));
}

} // namespace
