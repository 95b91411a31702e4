#pragma once

#include "core/app/Liveness.h"
#include "core/graphics/Geometry.h"
#include "ui/commands/MenuItems.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class MenuBackend;
class Window;

// The native side of a menu, made by the platform when the menu is made.
struct MenuPrivate {
    std::unique_ptr<MenuBackend> backend;
    // Work posted for the menu (a choice in it) does nothing once the menu has died.
    qv::liveness alive;
};

// A portable list of items that point at commands; itself an item (its title command), so menus
// nest. The menu owns its items and deletes them in order. Main thread only.
class Menu : public IMenuItem {
public:
    Menu();
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    Command* command() override { return &m_title; }
    // Builds or rebuilds the native menu from the items.
    void populate() override;
    MenuBackend* handle() const { return m_private.backend.get(); }

    void addSeparator();
    void addMenuBreak();
    // The menu takes the command over.
    void addCommand(Command* command);
    Command* addCommand(const std::string& text, const std::string& shortcut = {},
                        const std::string& icon = {});
    // Refers to the command, which must outlive the menu.
    void addCommand(Command& command);
    // Refers to the window's command with the id; without one to a separator shared by all.
    void addCommand(Window& window, int id);
    // The window's commands from first to last, in order, as addCommand(window, id) does each.
    void addCommands(Window& window, int first, int last);
    template <typename T = Menu, typename... Args>
    T* addMenu(const std::string& title, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* menu = owned.get();
        m_items.push_back(std::move(owned));
        menu->command()->setText(title);
        return menu;
    }

    // Pops the menu up at the screen point (at the mouse without one), waits until it closes and
    // gives the chosen command, or null. The command's trigger is not emitted. A quit request
    // closes the menu, which then gives null; while a quit waits the menu does not open.
    virtual Command* exec(std::optional<Point> at);
    // exec, then the chosen command's trigger.
    void execCommand(std::optional<Point> at);
    // Null clears the default; another command becomes it only when an item shows it.
    void setDefaultCommand(Command* command);
    Command* defaultCommand() const { return m_defaultCommand; }
    // "&n title" up to 9, "1&0 title" for 10, "n title" from 11.
    std::string titleWithNumber(const std::string& title, int n) const;

    const std::vector<std::unique_ptr<IMenuItem>>& items() const { return m_items; }
    // fn wrapped so that it does nothing once this menu has died.
    std::function<void()> guard(std::function<void()> fn) const {
        return m_private.alive.guard(std::move(fn));
    }
    void clear() { m_items.clear(); }

    // The window whose menu bar this is; null for every other menu.
    Window* window = nullptr;

private:
    Command m_title{Command::SubMenu};
    std::vector<std::unique_ptr<IMenuItem>> m_items;
    Command* m_defaultCommand = nullptr;
    MenuPrivate m_private;
};

// A command's data as the text of a choice: an int's digits, a string itself, else empty.
std::string CommandDataText(const Variant& data);

// Where the drop-down menu of a control occupying the rectangle pops up: its top-left corner,
// since the platform puts the menu's checked item over that point.
Point GetMenuPos(Rect rect);

} // namespace ui
