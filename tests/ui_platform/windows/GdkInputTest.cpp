/*
 * Checks how GDK's key, button, scroll and motion events become the toolkit's input records. Two
 * table tests call the plain mapping functions for key values and button numbers. The others build
 * GdkEvents by hand and pass them to a translator, so no window or real input is involved. The
 * translator remembers held keys and earlier clicks, so the order of events within a test matters.
 * Each test gets a fresh fixture, and with it a translator without history.
 */
#include "ui_platform/windows/GdkInput.h"

#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using ui::InputRecord;

// Keypad and main keys fold into one code, except that Return and the keypad's Enter stay apart.
// Function keys are numbered in sequence: F5 lies 3 above F2. Characters give their Unicode code
// point, such as 0xE9 for é, and a key with neither a code nor a character gives 0.
TEST(GdkKeyTable, KeyvalsGiveTheToolkitsKeyCodes) {
    const std::pair<guint, int> rows[] = {
        {GDK_KEY_Escape, ui::Key_Escape},
        {GDK_KEY_Tab, ui::Key_Tab},
        {GDK_KEY_KP_Tab, ui::Key_Tab},
        {GDK_KEY_ISO_Left_Tab, ui::Key_Backtab},
        {GDK_KEY_BackSpace, ui::Key_Backspace},
        {GDK_KEY_Return, ui::Key_Return},
        {GDK_KEY_Linefeed, ui::Key_Return},
        {GDK_KEY_KP_Enter, ui::Key_Enter},
        {GDK_KEY_Insert, ui::Key_Insert},
        {GDK_KEY_KP_Insert, ui::Key_Insert},
        {GDK_KEY_Delete, ui::Key_Delete},
        {GDK_KEY_KP_Delete, ui::Key_Delete},
        {GDK_KEY_Pause, ui::Key_Pause},
        {GDK_KEY_Print, ui::Key_Print},
        {GDK_KEY_Sys_Req, ui::Key_SysReq},
        {GDK_KEY_Home, ui::Key_Home},
        {GDK_KEY_KP_Home, ui::Key_Home},
        {GDK_KEY_End, ui::Key_End},
        {GDK_KEY_KP_End, ui::Key_End},
        {GDK_KEY_Left, ui::Key_Left},
        {GDK_KEY_KP_Left, ui::Key_Left},
        {GDK_KEY_Up, ui::Key_Up},
        {GDK_KEY_KP_Up, ui::Key_Up},
        {GDK_KEY_Right, ui::Key_Right},
        {GDK_KEY_KP_Right, ui::Key_Right},
        {GDK_KEY_Down, ui::Key_Down},
        {GDK_KEY_KP_Down, ui::Key_Down},
        {GDK_KEY_Page_Up, ui::Key_PageUp},
        {GDK_KEY_KP_Page_Up, ui::Key_PageUp},
        {GDK_KEY_Page_Down, ui::Key_PageDown},
        {GDK_KEY_KP_Page_Down, ui::Key_PageDown},
        {GDK_KEY_Scroll_Lock, ui::Key_ScrollLock},
        {GDK_KEY_F1, ui::Key_F1},
        {GDK_KEY_F2, 0x01000031},
        {GDK_KEY_F5, 0x01000034},
        {GDK_KEY_F35, ui::Key_F35},
        {GDK_KEY_Menu, ui::Key_Menu},
        {GDK_KEY_Help, ui::Key_Help},
        // Other keys are their characters, not upper-cased here.
        {GDK_KEY_a, 'a'},
        {GDK_KEY_A, 'A'},
        {GDK_KEY_space, ' '},
        {GDK_KEY_KP_Space, ' '},
        {GDK_KEY_KP_7, '7'},
        {GDK_KEY_eacute, 0xE9},
        {GDK_KEY_EuroSign, 0x20AC},
        // Keys without a character.
        {GDK_KEY_Shift_L, 0},
        {GDK_KEY_dead_acute, 0},
        {GDK_KEY_VoidSymbol, 0},
    };
    for (const auto& [keyval, code] : rows)
        EXPECT_EQ(ui::KeyCodeFromKeyval(keyval), code) << gdk_keyval_name(keyval);
}

// GDK counts left, middle, right as 1, 2, 3, while the toolkit's values are powers of two with
// right before middle, so 3 gives 2 and 2 gives 4. A number outside the mapping, here 10, gives 0.
TEST(GdkKeyTable, OnlyTheButtonNumberDecidesTheToolkitButton) {
    const std::pair<guint, int> rows[] = {{1, 1}, {3, 2}, {2, 4}, {8, 8}, {9, 16}, {10, 0}};
    for (const auto& [button, expected] : rows)
        EXPECT_EQ(ui::get_MouseButton(button), expected) << button;
}

// The helpers each build one event, run it through the shared translator and return the record by
// value, so a test can keep earlier records while it sends more events.
class GdkInputTranslatorTest : public testing::Test {
protected:
    // The key value and the hardware code are given separately, and a press and its release must
    // name the same key for the held state to match up.
    InputRecord key(GdkEventType type, guint keyval, guint16 hardware, bool modifier = false) {
        GdkEvent event{};
        event.key.type = type;
        event.key.keyval = keyval;
        event.key.hardware_keycode = hardware;
        event.key.is_modifier = modifier ? 1 : 0;
        return translator.translate(&event);
    }
    // The default point suits tests in which only button and time matter.
    InputRecord button(GdkEventType type, guint number, guint32 time, double x = 10,
                       double y = 10) {
        GdkEvent event{};
        event.button.type = type;
        event.button.button = number;
        event.button.time = time;
        event.button.x = x;
        event.button.y = y;
        return translator.translate(&event);
    }
    // The fractional x shows that the pointer position is not rounded on its way into the record.
    InputRecord scroll(GdkScrollDirection direction, double dy = 0) {
        GdkEvent event{};
        event.scroll.type = GDK_SCROLL;
        event.scroll.direction = direction;
        event.scroll.delta_y = dy;
        event.scroll.x = 3.7;
        event.scroll.y = 4;
        return translator.translate(&event);
    }

    // A double-click time of 400 ms and a distance of 5 pixels.
    ui::GdkInputTranslator translator{400, 5};
};

TEST_F(GdkInputTranslatorTest, ASecondPressWithoutAReleaseIsAnAutomaticRepeat) {
    EXPECT_FALSE(key(GDK_KEY_PRESS, GDK_KEY_Left, 113).repeat);
    // No release came in between, which is all that marks this press as a repeat; the event itself
    // carries no such flag.
    const InputRecord again = key(GDK_KEY_PRESS, GDK_KEY_Left, 113);
    EXPECT_EQ(again.kind, InputRecord::KeyDown);
    EXPECT_EQ(again.key, ui::Key_Left);
    EXPECT_TRUE(again.repeat);
    // Another key held meanwhile is a first press.
    EXPECT_FALSE(key(GDK_KEY_PRESS, GDK_KEY_a, 38).repeat);
    const InputRecord up = key(GDK_KEY_RELEASE, GDK_KEY_Left, 113);
    EXPECT_EQ(up.kind, InputRecord::KeyUp);
    // Left was released, so this is a first press. The a key has been down since its own press, so
    // only releaseKeys() lets the next press of it count as a first one.
    EXPECT_FALSE(key(GDK_KEY_PRESS, GDK_KEY_Left, 113).repeat);
    // A window that lost the keyboard misses releases: nothing counts as held after it.
    translator.releaseKeys();
    EXPECT_FALSE(key(GDK_KEY_PRESS, GDK_KEY_a, 38).repeat);
}

// Both directions are checked: a release that came through alone would be a key up without its key
// down.
TEST_F(GdkInputTranslatorTest, AModifierKeyAloneIsNoToolkitKey) {
    EXPECT_EQ(key(GDK_KEY_PRESS, GDK_KEY_Shift_L, 50, true).kind, InputRecord::None);
    EXPECT_EQ(key(GDK_KEY_RELEASE, GDK_KEY_Control_L, 37, true).kind, InputRecord::None);
}

// Each press is compared with the press before it, not with the first of the series: the one at
// 1500 is 500 ms after the first but 300 ms after the second, so it counts 3. The dropped double
// press at 1200 leaves the count alone. The press at 1901 comes 401 ms later, over the limit of
// 400, and the one at 2000 lies 18 - 12 = 6 pixels away, over the limit of 5; both start again at
// 1.
TEST_F(GdkInputTranslatorTest, ClicksAreCountedHereAndGdksOwnDoubleAndTriplePressesDropped) {
    struct Step {
        GdkEventType type;
        guint number;
        guint32 time;
        double x;
        InputRecord::Kind kind;
        // Zero for records that are not presses, releases included.
        int clicks;
    };
    const Step steps[] = {
        {GDK_BUTTON_PRESS, 1, 1000, 10, InputRecord::MouseDown, 1},
        {GDK_BUTTON_RELEASE, 1, 1050, 10, InputRecord::MouseUp, 0},
        {GDK_BUTTON_PRESS, 1, 1200, 12, InputRecord::MouseDown, 2},
        {GDK_2BUTTON_PRESS, 1, 1200, 12, InputRecord::None, 0},
        {GDK_BUTTON_PRESS, 1, 1500, 12, InputRecord::MouseDown, 3},
        {GDK_3BUTTON_PRESS, 1, 1500, 12, InputRecord::None, 0},
        // Too late, too far, another button: a first click again.
        {GDK_BUTTON_PRESS, 1, 1901, 12, InputRecord::MouseDown, 1},
        {GDK_BUTTON_PRESS, 1, 2000, 18, InputRecord::MouseDown, 1},
        {GDK_BUTTON_PRESS, 3, 2100, 18, InputRecord::MouseDown, 1},
        {GDK_BUTTON_PRESS, 3, 2200, 18, InputRecord::MouseDown, 2},
    };
    for (const Step& s : steps) {
        // y keeps its default, so the distance between clicks comes from x alone.
        const InputRecord r = button(s.type, s.number, s.time, s.x);
        EXPECT_EQ(r.kind, s.kind) << s.time;
        EXPECT_EQ(r.clicks, s.clicks) << s.time;
    }
}

// GDK's doubles are narrowed to floats with their fractions kept, hence the comparison with 20.9f.
TEST_F(GdkInputTranslatorTest, APressCarriesTheToolkitButtonAndTheClientPoint) {
    const InputRecord r = button(GDK_BUTTON_PRESS, 3, 10, 20.9, 7.5);
    EXPECT_EQ(r.button, 2);
    EXPECT_EQ(r.at, (ui::Point{20.9f, 7.5f}));
}

// Control does not turn a left click into a right one, as it does on macOS. The release is checked
// too, so that it pairs with its press.
TEST_F(GdkInputTranslatorTest, AControlClickStaysALeftClick) {
    GdkEvent event{};
    event.button.type = GDK_BUTTON_PRESS;
    event.button.button = 1;
    event.button.state = GDK_CONTROL_MASK;
    EXPECT_EQ(translator.translate(&event).button, 1);
    event.button.type = GDK_BUTTON_RELEASE;
    EXPECT_EQ(translator.translate(&event).button, 1);
}

// GDK's smooth deltas grow downwards, so the sign is turned: 0.5 becomes -0.5 and -2 becomes 2. A
// sideways scroll still yields a wheel record, with amount 0.
TEST_F(GdkInputTranslatorTest, WheelAmountsArePositiveUpwardsAndHorizontalOnesZero) {
    const std::pair<InputRecord, double> rows[] = {
        {scroll(GDK_SCROLL_UP), 1},
        {scroll(GDK_SCROLL_DOWN), -1},
        {scroll(GDK_SCROLL_SMOOTH, 0.5), -0.5},
        {scroll(GDK_SCROLL_SMOOTH, -2), 2},
        {scroll(GDK_SCROLL_LEFT), 0},
        {scroll(GDK_SCROLL_RIGHT), 0},
    };
    for (const auto& [record, amount] : rows) {
        EXPECT_EQ(record.kind, InputRecord::Wheel);
        // Exact comparison works because amounts such as 0.5 and 2 have exact binary forms.
        EXPECT_EQ(record.wheel, amount);
        EXPECT_EQ(record.at, (ui::Point{3.7f, 4}));
    }
}

// No press was sent to this translator, so the held state must come from the button mask in the
// motion event and not from remembered presses.
TEST_F(GdkInputTranslatorTest, AMoveSaysWhetherAButtonIsHeld) {
    GdkEvent event{};
    event.motion.type = GDK_MOTION_NOTIFY;
    event.motion.x = 5;
    event.motion.y = 6;
    EXPECT_FALSE(translator.translate(&event).buttonHeld);
    event.motion.state = GDK_BUTTON1_MASK;
    const InputRecord r = translator.translate(&event);
    EXPECT_EQ(r.kind, InputRecord::MouseMove);
    EXPECT_TRUE(r.buttonHeld);
}

} // namespace
