#pragma once

#include "ui/commands/Shortcut.h"

#include <functional>
#include <string_view>
#include <vector>

namespace ui {

class Command;
class Menu;
class Window;

// The rules every platform's menus follow, kept apart from any toolkit so that they can be
// checked without a display. Main thread only.

// True when the command needs a drawn item rather than a plain label: it has a suffix, a draw
// function or a colour function.
bool UsesCustomItem(const Command& command);

// The columns of a menu's drawn items. All drawn items of one menu share one width: the widest
// label (a colour swatch adds the item height; at most kMaxLabel), then the widest suffix with a
// gap, then the margins.
struct CustomItemColumns {
    static constexpr int kMaxLabel = 600;
    static constexpr int kLabelInset = 16;
    static constexpr int kSuffixGap = 24;
    static constexpr int kMargins = 28;
    static constexpr int kSuffixRightInset = 12;

    int label = 0;
    int suffix = 0;
    // The width of every drawn item of the menu.
    int width() const { return label + (suffix > 0 ? suffix + kSuffixGap : 0) + kMargins; }
};

// The columns for the drawn items among the commands; measure gives a text's width in whole
// points.
CustomItemColumns MeasureCustomItems(const std::vector<const Command*>& commands,
                                     const std::function<int(std::string_view)>& measure,
                                     int itemHeight);

// For each item of the menu, whether it is to be hidden as a redundant separator: every item
// that is not content (a separator, a column break or a hidden command) and directly follows
// another non-content item, lies before the first content item or after the last one.
std::vector<bool> RedundantItems(const Menu& menu);

// True when the menu has nothing to show: none of its items is a visible command other than a
// separator or a column break. A sub-menu item counts as an entry whatever its own menu holds.
bool ShowsNoEntries(const Menu& menu);

// The index of the item a pop-up is positioned by: the first normal or sub-menu item whose
// command is visible, enabled, checkable and checked; -1 for none.
int PositioningItem(const Menu& menu);

// The visible, enabled normal command whose shortcut text is the key, searched depth first
// through the visible sub-menus; null for none.
Command* FindShortcutCommand(const Menu& menu, const ShortcutKey& key);

// True when the menu, or one of its sub-menus, still shows the command.
bool MenuShowsCommand(const Menu& menu, const Command* command);

// Whether a focused text field keeps the key from the menus: true for every key without Control
// or Alt that types or edits (plain keys and Shift with them, and F2; other function keys stay
// menu shortcuts), and for
// the Control keys a field edits and moves with (A select all; C, V, X the clipboard; Z undo;
// Left and Right by word; Home and End; Backspace and Delete by word). Other Control keys and
// every Alt key stay menu shortcuts.
bool TextFieldKeepsShortcut(const ShortcutKey& key);

} // namespace ui
