/*
 * Carries a menu choice or shortcut through to the command's trigger. OfferMenuShortcut finds the
 * command for a key and hands it to PostMenuChoice, which posts a call that checks menu, window
 * and command again before triggering. The last two functions belong before and after a pop-up
 * menu.
 */
#include "ui/commands/MenuChoice.h"

#include "ui/app/Application.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuRules.h"
#include "ui/services/Pointer.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <cstdint>

namespace ui {
namespace {

bool RootHolds(const Menu& root, Window* window, const Command* command) {
    if (MenuShowsCommand(root, command))
        return true;
    const ApplicationMenu* appMenu = window != nullptr ? window->applicationMenu() : nullptr;
    return appMenu != nullptr && appMenu->holds(command);
}

} // namespace

void PostMenuChoice(Menu& root, Command* command) {
    Application* app = Application::instance();
    if (app == nullptr || command == nullptr)
        return;
    const bool hasWindow = root.window != nullptr;
    // The window may close before the posted call runs, so its serial is kept to look it up by.
    const uint64_t serial = hasWindow ? root.window->priv().serial : 0;
    // The guard drops the call once the menu has died, which is what allows root to be captured by
    // reference.
    app->post(root.guard([&root, hasWindow, serial, command] {
        Window* window = hasWindow ? FindLiveWindow(serial) : nullptr;
        if (hasWindow && (window == nullptr || window != root.window))
            return;
        // The command may have been deleted since the post, so its address must be found in the
        // menu again before it is used.
        if (RootHolds(root, window, command))
            command->triggered();
    }));
}

bool OfferMenuShortcut(const ShortcutKey& key, bool textFieldFocused) {
    const Application* app = Application::instance();
    Window* window = app != nullptr ? app->activeMainWindow() : nullptr;
    if (window == nullptr || window->menuShortcutsBlocked())
        return false;
    if (textFieldFocused && TextFieldKeepsShortcut(key))
        return false;
    // Comes before the menu is fetched and searched, because hidden or disabled commands do not
    // answer a shortcut.
    window->populateMenu();
    Menu* menu = window->mainMenu();
    if (menu == nullptr)
        return false;
    Command* command = FindShortcutCommand(*menu, key);
    // The main menu wins when both hold the key.
    if (command == nullptr && window->applicationMenu() != nullptr)
        command = window->applicationMenu()->findShortcut(key);
    if (command == nullptr)
        return false;
    // True means posted, not run: the choice can still be dropped later.
    PostMenuChoice(*menu, command);
    return true;
}

void PrepareWindowForPopup() {
    const Application* app = Application::instance();
    Window* window = app != nullptr ? app->activeWindow() : nullptr;
    if (window != nullptr) {
        window->priv().killWidgetHover();
        window->priv().endDragging();
    }
    SetCursor(MouseCursor::Arrow);
}

void RebuildActiveMainMenu() {
    const Application* app = Application::instance();
    if (Window* window = app != nullptr ? app->activeWindow() : nullptr)
        window->populateMenu();
}

} // namespace ui
