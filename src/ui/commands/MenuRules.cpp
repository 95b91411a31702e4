/*
 * Answers questions about menus from their items and commands alone, keeping no state and changing
 * nothing. The shortcut and command searches descend into sub-menus, which they recognise by
 * casting an item to Menu; the other menu rules look at one level. The positions in
 * RedundantItems' result and the index from PositioningItem count all of the menu's items, hidden
 * ones included.
 */
#include "ui/commands/MenuRules.h"

#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"

#include <algorithm>

namespace ui {
namespace {

// A visible column break passes as content here, so callers that must not count one test for it
// themselves.
bool IsContent(const Command& command) {
    return command.type != Command::Separator && command.visible;
}

} // namespace

bool UsesCustomItem(const Command& command) {
    return !command.suffix.empty() || command.draw || command.colorOf;
}

// Measures every command it is given, so the caller picks the drawn ones. The swatch is added
// before the cap: a label of 590 with an item height of 20 makes 610 and is cut to 600. Suffixes
// have no cap. With a widest suffix of 50 the width is then 600 + 50 + 24 + 28 = 702.
CustomItemColumns MeasureCustomItems(const std::vector<const Command*>& commands,
                                     const std::function<int(std::string_view)>& measure,
                                     int itemHeight) {
    CustomItemColumns columns;
    for (const Command* command : commands) {
        int label = measure(MenuLabelText(command->text));
        if (command->colorOf)
            label += itemHeight;
        columns.label = std::max(columns.label, std::min(label, CustomItemColumns::kMaxLabel));
        columns.suffix = std::max(columns.suffix, measure(command->suffix));
    }
    return columns;
}

// Separator, A, separator, separator, B, separator hides the first, fourth and last items, leaving
// one separator between A and B.
std::vector<bool> RedundantItems(const Menu& menu) {
    const auto& items = menu.items();
    std::vector<bool> hidden(items.size(), false);
    // Stays -1 in a menu without content, so that every separator lies after it and is hidden.
    int lastContent = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (IsContent(*items[i]->command()) && items[i]->command()->type != Command::MenuBreak)
            lastContent = int(i);
    // Column breaks show nothing here: they neither separate nor count as content.
    bool previousContent = false;
    bool seenContent = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Command& command = *items[i]->command();
        // Leaves previousContent as it was: in A, break, separator, B the separator still counts
        // as following A and is shown.
        if (command.type == Command::MenuBreak) {
            hidden[i] = true;
            continue;
        }
        if (IsContent(command)) {
            previousContent = seenContent = true;
            continue;
        }
        hidden[i] = !previousContent || !seenContent || int(i) > lastContent;
        previousContent = false;
    }
    return hidden;
}

bool ShowsNoEntries(const Menu& menu) {
    return std::ranges::none_of(menu.items(), [](const auto& item) {
        const Command& command = *item->command();
        return IsContent(command) && command.type != Command::MenuBreak;
    });
}

int PositioningItem(const Menu& menu) {
    const auto& items = menu.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Command& c = *items[i]->command();
        if ((c.type == Command::Normal || c.type == Command::SubMenu) && c.visible && c.enabled &&
            c.checkable && c.checked)
            return int(i);
    }
    return -1;
}

// With a key used twice the first command in display order wins. A shortcut text that does not
// parse equals no key.
Command* FindShortcutCommand(const Menu& menu, const ShortcutKey& key) {
    for (const auto& item : menu.items()) {
        Command* c = item->command();
        if (!c->visible)
            continue;
        if (const auto* sub = dynamic_cast<const Menu*>(item.get())) {
            if (Command* found = FindShortcutCommand(*sub, key))
                return found;
        } else if (c->type == Command::Normal && c->enabled && ParseShortcut(c->shortcut) == key) {
            return c;
        }
    }
    return nullptr;
}

// Hidden and disabled commands count too. The command sought is compared by address and never
// read, since PostMenuChoice may pass one that has been deleted.
bool MenuShowsCommand(const Menu& menu, const Command* command) {
    for (const auto& item : menu.items()) {
        const Command* c = item->command();
        if (c == command)
            return true;
        const auto* sub = dynamic_cast<const Menu*>(item.get());
        if (sub != nullptr && MenuShowsCommand(*sub, command))
            return true;
    }
    return false;
}

bool TextFieldKeepsShortcut(const ShortcutKey& key) {
    switch (key.modifier) {
    case ShortcutKey::NoModifier:
    case ShortcutKey::Shift:
        // Typing into a field never runs a command. Function keys type nothing, so they stay
        // the menus' (help, program change, ...), except F2, which a field takes for renaming.
        return key.key < Key_F1 || key.key > Key_F35 || key.key == Key_F1 + 1;
    case ShortcutKey::Control:
        break;
    case ShortcutKey::Alt:
        return false;
    }
    // Letters are in lower case, as ParseShortcut yields them: Ctrl+C stays with the field, while
    // Ctrl+S goes to the menus.
    static constexpr int kFieldKeys[] = {
        'a', 'c', 'v', 'x', 'z', Key_Left, Key_Right, Key_Home, Key_End, Key_Backspace, Key_Delete};
    return std::ranges::count(kFieldKeys, key.key) != 0;
}

} // namespace ui
