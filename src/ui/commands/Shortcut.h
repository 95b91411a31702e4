#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The standard shortcuts; 0 closes the window.
enum class Shortcut : int { CloseWindow = 0 };

// "Ctrl+W" for closing a window; empty for every other value.
std::string GetShortcut(Shortcut shortcut);

// The key and modifier a shortcut text stands for. "Ctrl" is the Control key here.
struct ShortcutKey {
    enum Modifier : int { NoModifier, Control, Alt, Shift };
    Modifier modifier = NoModifier;
    // A character key is its lower-case character; other keys are ui::Key codes.
    int key = 0;
    bool operator==(const ShortcutKey&) const = default;
};

// Reads "Modifier+Key" (at most one modifier; an unknown modifier word is ignored) or a bare key.
// Nothing for the empty text and for any text outside that form, such as two modifiers,
// "Ctrl+Home", a trailing "+" or an "F" followed by anything but a number from 1 to 35.
std::optional<ShortcutKey> ParseShortcut(std::string_view text);

// A label for display: a marking "&" is dropped, "&&" is one "&", and the last character is
// always kept (so a label ending in "&&" shows both).
std::string MenuLabelText(std::string_view label);
// The same label for a GTK mnemonic label: the marking "&" becomes "_", and every literal "_"
// is doubled so that GTK does not take it as a mnemonic.
std::string MenuLabelMnemonic(std::string_view label);

} // namespace ui
