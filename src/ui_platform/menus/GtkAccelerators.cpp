/*
 * Translates shortcuts into GTK keyvals and masks, and key presses back into shortcuts; both
 * directions go through MaskOf, so their modifiers agree.
 */
#include "ui_platform/menus/GtkAccelerators.h"

#include "ui/input/KeyCodes.h"
#include "ui_platform/windows/GdkInput.h"

#include <array>
#include <utility>

namespace ui {
namespace {

// Space is listed here because the printable range in KeyvalOf starts after 0x20.
constexpr std::array<std::pair<int, guint>, 8> kNamedKeys{{
    {Key_Up, GDK_KEY_Up},
    {Key_Down, GDK_KEY_Down},
    {Key_Left, GDK_KEY_Left},
    {Key_Right, GDK_KEY_Right},
    {Key_Insert, GDK_KEY_Insert},
    {Key_Delete, GDK_KEY_Delete},
    {Key_Return, GDK_KEY_Return},
    {' ', GDK_KEY_space},
}};

guint KeyvalOf(int key) {
    for (const auto& [code, keyval] : kNamedKeys)
        if (code == key)
            return keyval;
    // Relies on both sets of function key codes being consecutive: Key_F1 + 4 gives GDK_KEY_F1 +
    // 4, which is GDK_KEY_F5.
    if (key >= Key_F1 && key <= Key_F35)
        return GDK_KEY_F1 + guint(key - Key_F1);
    if (key > 0x20 && key < 0x7F)
        return gdk_unicode_to_keyval(guint32(key));
    return 0;
}

GdkModifierType MaskOf(ShortcutKey::Modifier modifier) {
    switch (modifier) {
    case ShortcutKey::Control:
        return GDK_CONTROL_MASK;
    case ShortcutKey::Alt:
        return GDK_MOD1_MASK;
    case ShortcutKey::Shift:
        return GDK_SHIFT_MASK;
    case ShortcutKey::NoModifier:
        break;
    }
    return GdkModifierType(0);
}

} // namespace

std::optional<GtkAccelerator> AcceleratorOf(const ShortcutKey& key) {
    const guint keyval = KeyvalOf(key.key);
    if (keyval == 0)
        return std::nullopt;
    return GtkAccelerator{keyval, MaskOf(key.modifier)};
}

std::optional<ShortcutKey> ShortcutOfKeyPress(guint keyval, GdkModifierType state) {
    const int code = KeyCodeFromKeyval(gdk_keyval_to_lower(keyval));
    if (code == 0)
        return std::nullopt;
    ShortcutKey shortcut;
    shortcut.key = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
    int held = 0;
    // Other bits of the state, such as Caps Lock, are ignored. A shortcut stores a single
    // modifier, so Control with Shift brings held to 2 and the press yields nothing; with none
    // held the modifier keeps its default.
    for (const auto modifier : {ShortcutKey::Control, ShortcutKey::Alt, ShortcutKey::Shift})
        if ((state & MaskOf(modifier)) != 0) {
            shortcut.modifier = modifier;
            ++held;
        }
    if (held > 1)
        return std::nullopt;
    return shortcut;
}

} // namespace ui
