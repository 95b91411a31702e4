#pragma once

#include "ui/commands/Shortcut.h"

#include <gdk/gdk.h>

#include <optional>

namespace ui {

// A shortcut as GTK shows it beside a menu item.
struct GtkAccelerator {
    guint keyval = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    bool operator==(const GtkAccelerator&) const = default;
};

// The GTK keyval and modifier mask of a shortcut: a character is its keyval, the function
// keys, arrows, Insert, Delete, Space and Return theirs; "Ctrl" is Control, "Alt" Mod1, "Shift"
// Shift. Nothing for a key GTK has no keyval for.
std::optional<GtkAccelerator> AcceleratorOf(const ShortcutKey& key);

// The shortcut a key press stands for: the key as the key table reads it (letters in lower
// case) with at most one of Control, Alt and Shift; nothing with two of them, and nothing for a
// key without a code (a modifier key itself).
std::optional<ShortcutKey> ShortcutOfKeyPress(guint keyval, GdkModifierType state);

} // namespace ui
