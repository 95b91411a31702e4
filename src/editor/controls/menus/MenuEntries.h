#pragma once

#include "core/graphics/Geometry.h"

#include <string>

namespace ui {
class Command;
class Menu;
} // namespace ui

// Helpers shared by the value and patch menus.
namespace menu_entries {

// The text with every "&" doubled, so that the menu shows it instead of a mnemonic.
std::string Literal(std::string text);
// The first submenu of the menu whose title is exactly the text; items that are no submenus are
// passed over. Null when there is none.
ui::Menu* FindSubMenu(ui::Menu& menu, const std::string& title);
// Marks the command as the one (or the way to the one) that is current.
void Check(ui::Command& command);
// A new entry with the text and the int data, checked when checked is set.
ui::Command* AddEntry(ui::Menu& menu, const std::string& text, int data, bool checked);
// Pops the menu up at the point and gives the int data of the chosen command: 0 for a command
// without int data, none for no choice.
int Exec(ui::Menu& menu, ui::Point point, int none);

} // namespace menu_entries
