/*
 * Builds and runs pop-up menus whose entries carry an int: callers add entries and checked
 * submenus, then Exec turns the chosen command back into its number.
 */
#include "editor/controls/menus/MenuEntries.h"

#include "core/text/StringUtils.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"

#include <variant>

namespace menu_entries {

std::string Literal(std::string text) {
    return vx<char>::replace(text, "&", "&&");
}

ui::Menu* FindSubMenu(ui::Menu& menu, const std::string& title) {
    for (const auto& item : menu.items()) {
        auto* sub = dynamic_cast<ui::Menu*>(item.get());
        // The stored text is compared as is, so a title that was escaped by Literal when added
        // must be passed escaped here too.
        if (sub && sub->command()->text == title)
            return sub;
    }
    return nullptr;
}

void Check(ui::Command& command) {
    command.enabled = true;
    command.checkable = true;
    command.checked = true;
}

ui::Command* AddEntry(ui::Menu& menu, const std::string& text, int data, bool checked) {
    ui::Command* command = menu.addCommand(text);
    command->data = data;
    if (checked)
        Check(*command);
    return command;
}

int Exec(ui::Menu& menu, ui::Point point, int none) {
    const ui::Command* chosen = menu.exec(point);
    if (!chosen)
        return none;
    // An entry holding 0 and a command without an int give the same result.
    const int* value = std::get_if<int>(static_cast<const VariantBase*>(&chosen->data));
    return value ? *value : 0;
}

} // namespace menu_entries
