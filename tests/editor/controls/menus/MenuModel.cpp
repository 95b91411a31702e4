/*
 * Turns a menu into text lines and plays the user for menus that pop up. MenuLines walks the items
 * and goes down into submenus, adding two blanks for each level. MenuPicker hooks into the fake
 * platform, so a pop-up is recorded first and then answered from the path set by pick.
 */
#include "editor/controls/menus/MenuModel.h"

#include "ui/commands/Menu.h"

#include <variant>

namespace kvtest {

namespace {

void AddLines(ui::Menu& menu, const std::string& indent, Lines& lines) {
    for (const auto& item : menu.items()) {
        const ui::Command& c = *item->command();
        if (c.type == ui::Command::MenuBreak) {
            lines.push_back(indent + "|");
            continue;
        }
        const std::string check = c.checked ? "[x] " : "";
        if (auto* sub = dynamic_cast<ui::Menu*>(item.get())) {
            lines.push_back(indent + check + "> " + c.text);
            AddLines(*sub, indent + "  ", lines);
            continue;
        }
        // An item whose data holds no int is shown with a question mark, so it cannot pass for a
        // value.
        const int* data = std::get_if<int>(static_cast<const VariantBase*>(&c.data));
        lines.push_back(indent + check + c.text + " = " + (data ? std::to_string(*data) : "?") +
                        (c.colorOf ? " swatch" : ""));
    }
}

} // namespace

Lines MenuLines(ui::Menu& menu) {
    Lines lines;
    AddLines(menu, "", lines);
    return lines;
}

MenuPicker::MenuPicker() {
    // The hook keeps the picker's address, so the picker has to stay where it was made for as long
    // as menus are shown.
    testApp.platform().menuChoice = [this](ui::Menu& menu,
                                           std::optional<ui::Point> at) -> ui::Command* {
        shown.push_back(MenuLines(menu));
        points.push_back(at);
        if (m_path.empty())
            return nullptr;
        // Every position but the last opens a submenu: {1, 1} enters the second item and returns
        // the command of the second item inside. Column breaks count as positions, and at() throws
        // when a position is out of range.
        ui::Menu* level = &menu;
        for (size_t i = 0; i + 1 < m_path.size(); ++i)
            level = dynamic_cast<ui::Menu*>(level->items().at(m_path[i]).get());
        return level->items().at(m_path.back())->command();
    };
}

} // namespace kvtest
