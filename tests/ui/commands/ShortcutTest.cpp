/*
 * Pins down how shortcut texts and menu labels are read, using tables of input and expected
 * output. ParseShortcut turns a text into one modifier and one key, or into nothing when the text
 * does not fit. The label functions take the same "&"-marked text and give either the plain label
 * or a GTK mnemonic label.
 */
#include "ui/commands/Shortcut.h"
#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using ui::ShortcutKey;

struct ShortcutCase {
    const char* text;
    // Empty means the text is no shortcut at all, which differs from a key with NoModifier.
    std::optional<ShortcutKey> expected;
};

TEST(Shortcut, TextsReadAsOneModifierAndOneKeyOrAsNoShortcut) {
    // Letters come out in lower case, and F keys count from Key_F1, so F10 is Key_F1 + 9; numbers
    // outside 1 to 35 give nothing. Modifier names are case-sensitive, and an unknown one is
    // dropped rather than refused: "Cmd+Q" and "ctrl+O" read as the bare letter.
    const ShortcutCase cases[] = {
        {"Ctrl+O", ShortcutKey{ShortcutKey::Control, 'o'}},
        {"Ctrl+o", ShortcutKey{ShortcutKey::Control, 'o'}},
        {"Shift+A", ShortcutKey{ShortcutKey::Shift, 'a'}},
        {"Alt+Space", ShortcutKey{ShortcutKey::Alt, ' '}},
        {"F10", ShortcutKey{ShortcutKey::NoModifier, ui::Key_F1 + 9}},
        {"F1", ShortcutKey{ShortcutKey::NoModifier, ui::Key_F1}},
        {"F35", ShortcutKey{ShortcutKey::NoModifier, ui::Key_F35}},
        {"F", ShortcutKey{ShortcutKey::NoModifier, 'f'}},
        {"Delete", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Delete}},
        {"Del", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Delete}},
        {"Ins", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Insert}},
        {"Ctrl+Right", ShortcutKey{ShortcutKey::Control, ui::Key_Right}},
        {"Ctrl+Left", ShortcutKey{ShortcutKey::Control, ui::Key_Left}},
        {"Up", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Up}},
        {"Down", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Down}},
        {"Enter", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Return}},
        {"Return", ShortcutKey{ShortcutKey::NoModifier, ui::Key_Return}},
        {"Cmd+Q", ShortcutKey{ShortcutKey::NoModifier, 'q'}},
        {"Ctrl+Shift+S", std::nullopt},
        {"Ctrl+Home", std::nullopt},
        {"Ctrl++", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"", std::nullopt},
        {"F0", std::nullopt},
        {"F36", std::nullopt},
        {"F-1", std::nullopt},
        {"Fx", std::nullopt},
        {"ctrl+O", ShortcutKey{ShortcutKey::NoModifier, 'o'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::ParseShortcut(c.text), c.expected) << c.text;
}

TEST(Shortcut, OnlyTheCloseWindowShortcutHasAText) {
    EXPECT_EQ(ui::GetShortcut(ui::Shortcut::CloseWindow), "Ctrl+W");
    // Values cast from plain integers, one of them negative, check that a shortcut without a text
    // gives an empty string.
    EXPECT_EQ(ui::GetShortcut(static_cast<ui::Shortcut>(1)), "");
    EXPECT_EQ(ui::GetShortcut(static_cast<ui::Shortcut>(-1)), "");
}

TEST(Shortcut, LabelsDropTheirMarkersOrTurnThemIntoGtkMnemonics) {
    struct LabelCase {
        const char* label;
        const char* shown;
        const char* mnemonic;
    };
    // A marker needs a character after it: "&&" before more text becomes one "&", while "End&" and
    // "End&&" keep theirs. GTK uses "_" as its marker, so an underscore in the label is doubled to
    // show as itself.
    const LabelCase cases[] = {
        {"Save &As", "Save As", "Save _As"},
        {"&Help", "Help", "_Help"},
        {"&&Co", "&Co", "&Co"},
        {"Rock && Roll", "Rock & Roll", "Rock & Roll"},
        {"End&", "End&", "End&"},
        {"End&&", "End&&", "End&&"},
        {"Bass_01", "Bass_01", "Bass__01"},
        {"&My_Patch", "My_Patch", "_My__Patch"},
        {"", "", ""},
        {"&", "&", "&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::MenuLabelText(c.label), c.shown) << c.label;
        EXPECT_EQ(ui::MenuLabelMnemonic(c.label), c.mnemonic) << c.label;
    }
}

} // namespace
