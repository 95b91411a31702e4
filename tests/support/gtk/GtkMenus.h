#pragma once

#include <string>
#include <vector>

namespace ui {
class Menu;
class Window;
} // namespace ui

namespace kvtest {

// Opens the top-level menu at the index of the window's menu bar as a click on its title does;
// false when the bar has no such menu.
bool SelectBarMenu(ui::Window& window, int index);
// Closes whatever the menu bar has open.
void DeactivateMenuBar(ui::Window& window);
// True while the menu's native pop-up is shown.
bool IsMenuShown(ui::Menu& menu);
// The items the menu's native pop-up shows now, in order: their labels (GTK mnemonics with '_'),
// "-" for a separator.
std::vector<std::string> ShownMenuItems(ui::Menu& menu);

// True while a pop-up menu is shown on the display.
bool PopupMenuShown();
// The label of the item highlighted in the shown pop-up menu (GTK mnemonics with '_'); empty
// when no pop-up is shown or none of its items is highlighted.
std::string SelectedPopupItem();

} // namespace kvtest
