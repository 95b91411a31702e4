/*
 * Checks the mapping between shortcut texts, ui::ShortcutKey and GTK's keyval with modifier mask,
 * in both directions. One test takes texts through ParseShortcut and AcceleratorOf; the other
 * gives key presses to ShortcutOfKeyPress, then sends some texts through all three functions and
 * back.
 */
#include "ui_platform/menus/GtkAccelerators.h"
#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using ui::GtkAccelerator;
using ui::ShortcutKey;

struct AcceleratorCase {
    const char* shortcut;
    // The unshifted key: "Shift+A" expects GDK_KEY_a with GDK_SHIFT_MASK, not GDK_KEY_A.
    guint keyval;
    // Zero means no modifier, which is also what "Cmd+Q" expects: Cmd adds no mask.
    GdkModifierType modifiers;
};

// Needs no display: the shortcut texts map to GTK keyvals and masks, and key presses back.
TEST(GtkAccelerators, ShortcutTextsBecomeGtkKeyvalsWithControlForCtrl) {
    const AcceleratorCase cases[] = {
        {"Ctrl+O", GDK_KEY_o, GDK_CONTROL_MASK},
        {"Shift+A", GDK_KEY_a, GDK_SHIFT_MASK},
        {"Alt+Space", GDK_KEY_space, GDK_MOD1_MASK},
        {"F10", GDK_KEY_F10, GdkModifierType(0)},
        {"Delete", GDK_KEY_Delete, GdkModifierType(0)},
        {"Ins", GDK_KEY_Insert, GdkModifierType(0)},
        {"Ctrl+Right", GDK_KEY_Right, GDK_CONTROL_MASK},
        {"Up", GDK_KEY_Up, GdkModifierType(0)},
        {"Return", GDK_KEY_Return, GdkModifierType(0)},
        {"Ctrl+,", GDK_KEY_comma, GDK_CONTROL_MASK},
        {"Cmd+Q", GDK_KEY_q, GdkModifierType(0)},
    };
    for (const AcceleratorCase& c : cases) {
        const auto key = ui::ParseShortcut(c.shortcut);
        // Stops the test here, since the next line dereferences the key.
        ASSERT_TRUE(key) << c.shortcut;
        EXPECT_EQ(ui::AcceleratorOf(*key), (GtkAccelerator{c.keyval, c.modifiers})) << c.shortcut;
    }
}

TEST(GtkAccelerators, AKeyPressReadsAsAShortcutWithAtMostOneModifier) {
    const auto ctrl = GDK_CONTROL_MASK, shift = GDK_SHIFT_MASK, alt = GDK_MOD1_MASK;
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_s, ctrl), (ShortcutKey{ShortcutKey::Control, 's'}));
    // With Shift held the keyval is the capital, yet the shortcut holds the small letter.
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_S, shift), (ShortcutKey{ShortcutKey::Shift, 's'}));
    // Caps Lock changes nothing.
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_S, GdkModifierType(ctrl | GDK_LOCK_MASK)),
              (ShortcutKey{ShortcutKey::Control, 's'}));
    // Function keys count up from Key_F1, so F2 is Key_F1 + 1.
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_F2, GdkModifierType(0)),
              (ShortcutKey{ShortcutKey::NoModifier, ui::Key_F1 + 1}));
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_Delete, alt),
              (ShortcutKey{ShortcutKey::Alt, ui::Key_Delete}));
    EXPECT_EQ(ui::ShortcutOfKeyPress(GDK_KEY_space, GdkModifierType(0)),
              (ShortcutKey{ShortcutKey::NoModifier, ' '}));
    // Two real modifiers give no shortcut, unlike Ctrl with Caps Lock above.
    EXPECT_FALSE(ui::ShortcutOfKeyPress(GDK_KEY_S, GdkModifierType(ctrl | shift)));
    // A modifier key pressed alone is no shortcut, even with its own mask set.
    EXPECT_FALSE(ui::ShortcutOfKeyPress(GDK_KEY_Control_L, ctrl));
    // What a text writes is what the key gives.
    for (const char* text : {"Ctrl+O", "F10", "Delete", "Ctrl+Left", "Alt+Space"}) {
        const auto key = ui::ParseShortcut(text);
        const auto accel = ui::AcceleratorOf(*key);
        // "Ctrl+O" gives GDK_KEY_o with GDK_CONTROL_MASK, and that press must read back as the
        // parsed key.
        EXPECT_EQ(ui::ShortcutOfKeyPress(accel->keyval, accel->modifiers), key) << text;
    }
}

} // namespace
