#pragma once

#include "ui/commands/Command.h"
#include "ui/commands/Shortcut.h"

#include <vector>

namespace ui {

class Menu;

// What an application menu holds on a platform that has one.
enum class AppMenuRole { About, Preferences, Quit };

// The entries of an application menu, for a platform without one: they are placed into a main
// window's menus (AppMenuTarget), so that every command the application menu reaches stays
// reachable. It holds About ("About %s" with the program's name; Application::about) and Quit
// ("Quit %s", Ctrl+Q; a terminate request, which ends running dialogs first); a program adds
// its own commands for a role, such as its Preferences, with add. Main thread only.
class ApplicationMenu {
public:
    struct Entry {
        AppMenuRole role;
        Command* command;
    };

    ApplicationMenu();
    ApplicationMenu(const ApplicationMenu&) = delete;
    ApplicationMenu& operator=(const ApplicationMenu&) = delete;

    // The command, which must outlive this menu, is placed for the role after those before.
    void add(AppMenuRole role, Command& command);
    // The command, which must outlive this menu, stands alone for the role: the entries placed
    // for it before (the built-in one included) are dropped.
    void replace(AppMenuRole role, Command& command);
    const std::vector<Entry>& entries() const { return m_entries; }
    // The visible, enabled entry with that shortcut, or null.
    Command* findShortcut(const ShortcutKey& key) const;
    bool holds(const Command* command) const;

private:
    Command m_about;
    Command m_quit;
    std::vector<Entry> m_entries;
    Connector m_connections;
};

// The top-level menu of the main menu that takes an entry of the role, at its end: About the
// menu titled "Help" (else the last), Preferences "Edit" (else the first), Quit "File" (else
// the first); titles compare without their mnemonic markers. -1 for a main menu without menus.
int AppMenuTarget(const Menu& mainMenu, AppMenuRole role);

} // namespace ui
