#pragma once

#include "core/graphics/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Menu;
class Window;
} // namespace ui

namespace kvtest {

// Opens the top-level menu at the index of the window's menu bar with a click on its title
// through XTest, as the user does; false when the bar has no such menu on the screen. The menu
// opens once the click has come back from the display: the caller waits for it.
bool SelectBarMenu(ui::Window& window, int index);
// Moves the pointer through XTest onto the middle of the item at the index of the menu's shown
// pop-up, as a user pointing at a sub-menu's title does; false when the item is not on the
// screen.
bool PointAtMenuItem(ui::Menu& menu, int index);
// Closes whatever the menu bar has open.
void DeactivateMenuBar(ui::Window& window);
// True while the menu's native pop-up is shown.
bool IsMenuShown(ui::Menu& menu);
// The items the menu's native pop-up shows now, in order: their labels (GTK mnemonics with '_'),
// "-" for a separator.
std::vector<std::string> ShownMenuItems(ui::Menu& menu);
// Those of them that cannot be chosen.
std::vector<std::string> ShownDisabledMenuItems(ui::Menu& menu);

// The screen point in the middle of the title of the top-level menu at the index of the window's
// menu bar, for a click there; none when the bar has no such menu or it is not on the screen.
std::optional<ui::Point> BarMenuTitleCentre(ui::Window& window, int index);
// The shown items of the menu's native pop-up that the screen does not show whole, by their
// labels as ShownMenuItems gives them: an item outside the pop-up's window, or in a window that
// is not whole on the screen, or any item while the pop-up is not on the screen.
std::vector<std::string> EntriesOffScreen(ui::Menu& menu);

class GtkTestApp;

// Opens each shown top-level menu of the window's menu bar in turn with a click on its title
// through XTest, as the user does, each time after before() (which puts the focus where the user
// left it). Each menu is looked at once it is open and the window has become active, then
// closed. The entries that the screen does not show whole, as "menu title: entry" (the entry
// "not opened" for a menu that did not open).
std::vector<std::string> EntriesOffScreenInEachMenu(GtkTestApp& testApp, ui::Window& window,
                                                    const std::function<void()>& before);

// True while a pop-up menu is shown on the display.
bool PopupMenuShown();
// The label of the item highlighted in the shown pop-up menu (GTK mnemonics with '_'); empty
// when no pop-up is shown or none of its items is highlighted.
std::string SelectedPopupItem();

} // namespace kvtest
