/*
 * Turns the texts that commands carry into key codes and display labels. ParseShortcut splits a
 * shortcut into a modifier and a key, which ModifierOf and KeyOf look up; a key code of 0 means
 * unknown and makes the whole text no shortcut. MenuLabelText and MenuLabelMnemonic share
 * ConvertLabel and differ in what becomes of the "&" mark and of "_".
 */
#include "ui/commands/Shortcut.h"

#include "ui/input/KeyCodes.h"

#include <array>
#include <utility>

namespace ui {

std::string GetShortcut(Shortcut shortcut) {
    return shortcut == Shortcut::CloseWindow ? "Ctrl+W" : std::string();
}

namespace {

ShortcutKey::Modifier ModifierOf(std::string_view word) {
    // Words must match exactly, case included.
    if (word == "Ctrl")
        return ShortcutKey::Control;
    if (word == "Alt")
        return ShortcutKey::Alt;
    if (word == "Shift")
        return ShortcutKey::Shift;
    return ShortcutKey::NoModifier;
}

// Function key n for "F" and a decimal number from 1 to 35; 0 otherwise.
int FunctionKey(std::string_view text) {
    // At most two digits pass, so the number below cannot exceed 99.
    if (text.size() < 2 || text.size() > 3 || text[0] != 'F')
        return 0;
    int n = 0;
    for (const char c : text.substr(1)) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    // "F12" gives Key_F1 + 11; "F0" and "F36" give 0. Relies on the function key codes being
    // consecutive.
    return n >= 1 && n <= Key_F35 - Key_F1 + 1 ? Key_F1 + n - 1 : 0;
}

int KeyOf(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, int>, 11> Named{{
        {"Up", Key_Up},
        {"Down", Key_Down},
        {"Left", Key_Left},
        {"Right", Key_Right},
        {"Ins", Key_Insert},
        {"Insert", Key_Insert},
        {"Del", Key_Delete},
        {"Delete", Key_Delete},
        {"Space", ' '},
        {"Enter", Key_Return},
        {"Return", Key_Return},
    }};
    // Comes before the function keys, so "F" alone is the letter. Capitals become lower case, and
    // the unsigned cast keeps bytes above 127 from turning negative.
    if (text.size() == 1) {
        const char c = text[0];
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c);
    }
    for (const auto& [name, key] : Named)
        if (name == text)
            return key;
    return FunctionKey(text);
}

// The label with the marking "&" dropped or, for GTK, made "_" (literal "_" doubled).
std::string ConvertLabel(std::string_view label, bool mnemonic) {
    // "&Save_as" becomes "Save_as", or "_Save__as" with mnemonics; "A && B" becomes "A & B" either
    // way. A single "&" at the very end marks nothing and is kept.
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const bool last = i + 1 == label.size();
        if (c == '_' && mnemonic) {
            out += "__";
        } else if (c != '&' || last) {
            out += c;
        } else if (label[i + 1] == '&') {
            out += '&';
            ++i;
            if (i + 1 == label.size())
                out += '&';
        } else if (mnemonic) {
            out += '_';
        }
    }
    return out;
}

} // namespace

std::optional<ShortcutKey> ParseShortcut(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    ShortcutKey result;
    const size_t plus = text.find('+');
    std::string_view keyText = text;
    if (plus != std::string_view::npos) {
        result.modifier = ModifierOf(text.substr(0, plus));
        keyText = text.substr(plus + 1);
        // One modifier and one key are read. "Ctrl+F5" works, but "Ctrl+Shift+S" leaves "Shift" as
        // the key, which is unknown, so the result is empty. "+" itself cannot be the key.
        keyText = keyText.substr(0, keyText.find('+'));
    }
    result.key = KeyOf(keyText);
    if (result.key == 0)
        return std::nullopt;
    return result;
}

std::string MenuLabelText(std::string_view label) {
    return ConvertLabel(label, false);
}

std::string MenuLabelMnemonic(std::string_view label) {
    return ConvertLabel(label, true);
}

} // namespace ui
