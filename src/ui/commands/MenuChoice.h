#pragma once

#include "ui/commands/Shortcut.h"

namespace ui {

class Command;
class Menu;

// What happens when a native menu is used, the same on every platform. Main thread only.

// A command chosen in a menu bar (or by its shortcut): its trigger is posted, so that it runs
// after the menu has closed and the event that chose it has returned. When the call runs it
// looks the command up again and is dropped unless the root menu still lives and still shows
// the command (or its window's application-menu entries hold it), and, for a window's main
// menu, the window is still open.
void PostMenuChoice(Menu& root, Command* command);

// A shortcut pressed in the program: offered to the active main window's main menu, which is
// repopulated first so that the enabled states are current. Nothing answers (false) when no
// main window is active, when the window's focused native control keeps menu shortcuts away
// (Window::setMenuShortcutBlocker), or when a text field has the focus and keeps the key for
// itself (TextFieldKeepsShortcut). True when a command was found and its trigger posted.
bool OfferMenuShortcut(const ShortcutKey& key, bool textFieldFocused);

// Before a pop-up menu opens: the active window's hover and pressed widgets are cleared and the
// arrow cursor is set.
void PrepareWindowForPopup();
// After a pop-up menu closed: the active window's main menu, if any, is rebuilt.
void RebuildActiveMainMenu();

} // namespace ui
