/*
 * Points two of the MIDI layer's prompts at this module's item pickers.
 */
#include "ui_dialogs/items/ItemHooks.h"

#include "midi/services/Prompts.h"
#include "ui_dialogs/items/ItemPrompts.h"

#include <string>
#include <utility>
#include <vector>

void InstallItemPrompts() {
    // Swapping in an empty set hands back the current handlers; two fields are replaced and the
    // whole set is installed again below, which is how the other prompts survive.
    PromptHandlers handlers = SetPromptHandlers({});
    handlers.item = [](const std::string& title, const std::string& label,
                       const std::vector<std::string>& items,
                       int selected) { return ui::PromptItem(title, label, items, selected); };
    handlers.pathItems =
        [](const std::string& icon, const std::vector<std::pair<std::string, std::string>>& items,
           const std::string& title, const std::string& label, bool tick, const std::string& name) {
            return ui::PromptPathItems(icon, items, title, label, tick, name);
        };
    SetPromptHandlers(std::move(handlers));
}
