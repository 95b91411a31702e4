#pragma once

#include "ui/commands/MenuRules.h"
#include "ui/painting/Font.h"

#include <gtk/gtk.h>

namespace ui {

class Command;

// The font and item height of drawn menu items: the desktop's default face at its standard
// size, and its line height plus 1. Fetched once.
const Font& CustomItemFont();
int CustomItemHeight();
// A text's width in the drawn items' font, in whole points.
int CustomItemTextWidth(std::string_view text);

// A new native item for a command of type 1 or -1: a check item for a checkable command, a
// drawn item (a drawing area as its child, sized later with SizeCustomItem) for a command that
// UsesCustomItem, else a mnemonic label with its accelerator beside it.
GtkWidget* NewCommandItem(Command& command);
// The drawn item takes the menu's columns: its child becomes columns.width() by the item height
// and draws its label column that wide.
void SizeCustomItem(GtkWidget* item, const CustomItemColumns& columns);

// Brings the native item in line with its command: hidden, enabled (not for a sub-menu item,
// which is never disabled), the accelerator shown from the shortcut (left as it was when the
// text is no shortcut), the check state, and the label unless a drawn item shows a suffix.
void UpdateCommandItem(GtkWidget* item, Command& command);

// Sets a check item's state. GTK activates a check item whose state is set: while this runs,
// IsSyncingItem is true and the activation must not count as a choice.
void SetItemChecked(GtkWidget* item, bool checked);
bool IsSyncingItem();

// Detaches the sub-menus of the shell's items: destroying an item destroys its sub-menu, which
// belongs to a portable menu of its own.
void DetachSubMenus(GtkWidget* shell);

// The label a native item shows (its mnemonic markers as GTK's), for tests; empty for a drawn
// item.
std::string ItemLabel(GtkWidget* item);

} // namespace ui
