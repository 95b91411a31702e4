/*
 * Holds a menu's items and drives the native menu made for them. The add functions wrap commands
 * as items, either owned or referred to; populate has the backend build from them, and exec runs
 * it as a pop-up and returns the choice. The constructor gets the backend from the application's
 * platform, so without an application there is none: populate then does nothing and exec gives
 * null.
 */
#include "ui/commands/Menu.h"

#include "core/text/Format.h"
#include "ui/app/Application.h"
#include "ui/dialogs/DialogStack.h"
#include "ui/platform/MenuBackend.h"
#include "ui/platform/Platform.h"
#include "ui/windows/Window.h"

namespace ui {

namespace {

// The separator that stands for a window command that does not exist; lives until the end.
Command& SharedSeparator() {
    // Never deleted, so that no static destructor can end it while a menu item still refers to it.
    static Command* separator = new Command(Command::Separator);
    return *separator;
}

} // namespace

Menu::Menu() {
    if (Application* app = Application::instance())
        m_private.backend = app->platform().createMenu(*this);
}

Menu::~Menu() {
    // The native menu goes first: it may still refer to the items.
    m_private.backend.reset();
    // Items die in display order.
    for (auto& item : m_items)
        item.reset();
}

void Menu::populate() {
    if (m_private.backend)
        m_private.backend->build();
}

void Menu::addSeparator() {
    m_items.push_back(std::make_unique<SpecialMenuItem>(Command::Separator));
}

void Menu::addMenuBreak() {
    m_items.push_back(std::make_unique<SpecialMenuItem>(Command::MenuBreak));
}

void Menu::addCommand(Command* command) {
    m_items.push_back(std::make_unique<OwnedMenuItem>(command));
}

Command* Menu::addCommand(const std::string& text, const std::string& shortcut,
                          const std::string& icon) {
    auto* command = new Command(text, shortcut, icon);
    addCommand(command);
    return command;
}

void Menu::addCommand(Command& command) {
    m_items.push_back(std::make_unique<RefMenuItem>(command));
}

void Menu::addCommand(Window& owner, int id) {
    Command* command = owner.command(id);
    // Both cases take the reference overload, which leaves ownership alone; the pointer overload
    // would delete the window's command with the menu.
    addCommand(command != nullptr ? *command : SharedSeparator());
}

// Ids 10 to 12 with no command 11 give a command, a separator and a command. A first above last
// adds nothing.
void Menu::addCommands(Window& owner, int first, int last) {
    for (int id = first; id <= last; ++id)
        addCommand(owner, id);
}

Command* Menu::exec(std::optional<Point> at) {
    if (!m_private.backend)
        return nullptr;
    Application* app = Application::instance();
    if (app == nullptr)
        return m_private.backend->popup(at);
    // A waiting quit closes every menu: one does not open meanwhile.
    if (app->dialogs().quitWaits())
        return nullptr;
    // The menu may die inside its loop.
    const DialogStack::MenuRun run(app->dialogs(), guard([this] { m_private.backend->close(); }));
    // Touch no member after this returns: the menu may have died in the pop-up's loop.
    return m_private.backend->popup(at);
}

void Menu::execCommand(std::optional<Point> at) {
    if (Command* chosen = exec(at))
        chosen->triggered();
}

void Menu::setDefaultCommand(Command* command) {
    if (command == nullptr) {
        m_defaultCommand = nullptr;
        return;
    }
    // Looks at this menu's own items, not inside its sub-menus; without a match the earlier
    // default stays.
    for (const auto& item : m_items)
        if (item->command() == command) {
            m_defaultCommand = command;
            return;
        }
}

// The digit after "&" is the access key, so ten entries get one each: 1 gives "&1 title", 10 uses
// the 0, and 11 has none left.
std::string Menu::titleWithNumber(const std::string& title, int n) const {
    if (n <= 9)
        return qv::sprintf("&%d %s", n, title);
    if (n == 10)
        return qv::sprintf("1&0 %s", title);
    return qv::sprintf("%d %s", n, title);
}

std::string CommandDataText(const Variant& data) {
    if (data.index() == Variant::Int || data.index() == Variant::String)
        return data.toString();
    return {};
}

Point GetMenuPos(Rect rect) {
    return Point{rect.x, rect.y};
}

} // namespace ui
