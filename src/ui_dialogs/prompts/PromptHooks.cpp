/*
 * Routes the MIDI layer's requests for a file to open or save to the ui prompts.
 */
#include "ui_dialogs/prompts/PromptHooks.h"

#include "midi/services/Prompts.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <string>
#include <utility>

void InstallFilePrompts() {
    // Swapping in an empty set yields the handlers in place so far; the second call puts them back
    // with just these two replaced.
    PromptHandlers handlers = SetPromptHandlers({});
    handlers.fileOpen = [](const std::string& filter, const std::string& title,
                           const std::string& section) {
        return ui::PromptFileOpen(filter, title, section);
    };
    handlers.fileSave = [](const std::string& filter, const std::string& title,
                           const std::string& name, const std::string& section) {
        return ui::PromptFileSave(filter, title, name, section);
    };
    SetPromptHandlers(std::move(handlers));
}
