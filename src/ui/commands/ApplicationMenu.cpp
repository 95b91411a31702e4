/*
 * Keeps a list of role and command pairs that starts with the built-in About and Quit, and works
 * out which top-level menu should take each role. The entries are plain pointers, two of them to
 * this object's own members. Their labels are made once in the constructor, so the program's name
 * appears only if the CoreApp exists by then.
 */
#include "ui/commands/ApplicationMenu.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"

#include <string_view>

namespace ui {
namespace {

std::string ProgramName() {
    const CoreApp* core = CoreApp::instance();
    return core != nullptr ? core->name() : std::string();
}

// Index of the first submenu with that title, or -1; items of other types are passed over even
// when their text matches.
int MenuTitled(const Menu& mainMenu, std::string_view title) {
    const auto& items = mainMenu.items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->command()->type == Command::SubMenu &&
            MenuLabelText(items[i]->command()->text) == title)
            return int(i);
    return -1;
}

} // namespace

ApplicationMenu::ApplicationMenu()
    : m_about(qv::sprintf("About %s", ProgramName())),
      m_quit(qv::sprintf("Quit %s", ProgramName()), "Ctrl+Q") {
    // The Application is looked up at each trigger, so none needs to exist when the menu is built.
    m_connections.connect(m_about.triggered, [] {
        if (Application* app = Application::instance())
            app->about();
    });
    m_connections.connect(m_quit.triggered, [] { AppShouldTerminate(); });
    m_entries = {{AppMenuRole::About, &m_about}, {AppMenuRole::Quit, &m_quit}};
}

void ApplicationMenu::add(AppMenuRole role, Command& command) {
    m_entries.push_back({role, &command});
}

void ApplicationMenu::replace(AppMenuRole role, Command& command) {
    // The new command goes to the end of the list, not into the old place: replacing About in a
    // fresh menu leaves Quit first, then About.
    std::erase_if(m_entries, [role](const Entry& entry) { return entry.role == role; });
    add(role, command);
}

Command* ApplicationMenu::findShortcut(const ShortcutKey& key) const {
    // The first match in list order wins. A hidden or disabled entry is skipped, so a later one
    // with the same shortcut can still answer.
    for (const Entry& entry : m_entries)
        if (entry.command->visible && entry.command->enabled &&
            ParseShortcut(entry.command->shortcut) == key)
            return entry.command;
    return nullptr;
}

bool ApplicationMenu::holds(const Command* command) const {
    for (const Entry& entry : m_entries)
        if (entry.command == command)
            return true;
    return false;
}

int AppMenuTarget(const Menu& mainMenu, AppMenuRole role) {
    const int count = int(mainMenu.items().size());
    // The fallbacks below, 0 and count - 1, are valid indexes only when there is at least one
    // menu.
    if (count == 0)
        return -1;
    switch (role) {
    case AppMenuRole::About: {
        const int help = MenuTitled(mainMenu, "Help");
        return help >= 0 ? help : count - 1;
    }
    case AppMenuRole::Preferences: {
        const int edit = MenuTitled(mainMenu, "Edit");
        return edit >= 0 ? edit : 0;
    }
    case AppMenuRole::Quit: {
        const int file = MenuTitled(mainMenu, "File");
        return file >= 0 ? file : 0;
    }
    }
    return -1;
}

} // namespace ui
