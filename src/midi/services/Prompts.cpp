/*
 * Forwards each prompt to the matching function in one shared handler set and returns its answer
 * unchanged. Each function is tested on its own, so a set with only `item` filled still answers
 * the other prompts as cancelled.
 */
#include "midi/services/Prompts.h"

namespace {

PromptHandlers& Handlers() {
    // Built on the first call, so a handler set installed during another file's static
    // initialisation is not overwritten by a later construction here.
    static PromptHandlers handlers;
    return handlers;
}

} // namespace

PromptHandlers SetPromptHandlers(PromptHandlers handlers) {
    // After the swap the parameter holds the previous set, which the return hands back for a later
    // restore.
    std::swap(Handlers(), handlers);
    return handlers;
}

std::string PromptFileOpen(const std::string& filter, const std::string& title,
                           const std::string& section) {
    const auto& fn = Handlers().fileOpen;
    return fn ? fn(filter, title, section) : std::string();
}

std::string PromptFileSave(const std::string& filter, const std::string& title,
                           const std::string& name, const std::string& section) {
    const auto& fn = Handlers().fileSave;
    return fn ? fn(filter, title, name, section) : std::string();
}

std::string PromptItem(const std::string& title, const std::string& label,
                       const std::vector<std::string>& items, int selected) {
    const auto& fn = Handlers().item;
    return fn ? fn(title, label, items, selected) : std::string();
}

std::vector<int> PromptPathItems(const std::string& icon,
                                 const std::vector<std::pair<std::string, std::string>>& items,
                                 const std::string& title, const std::string& message, bool several,
                                 const std::string& key) {
    const auto& fn = Handlers().pathItems;
    return fn ? fn(icon, items, title, message, several, key) : std::vector<int>();
}
