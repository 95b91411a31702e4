#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The modal prompts that the MIDI layer asks of the program: a file to open or save, one item
// of a list, and ticked items of a grouped list. The program installs its dialogs; until it
// does, every prompt answers as a cancelled dialog (an empty text or an empty list).
struct PromptHandlers {
    // filter, title, settings section of the remembered folder
    std::function<std::string(const std::string&, const std::string&, const std::string&)> fileOpen;
    // filter, title, proposed file name, settings section of the remembered folder
    std::function<std::string(const std::string&, const std::string&, const std::string&,
                              const std::string&)>
        fileSave;
    // title, label, items, preselected index
    std::function<std::string(const std::string&, const std::string&,
                              const std::vector<std::string>&, int)>
        item;
    // icon, (path, item) pairs, title, message, several, selection key
    std::function<std::vector<int>(
        const std::string&, const std::vector<std::pair<std::string, std::string>>&,
        const std::string&, const std::string&, bool, const std::string&)>
        pathItems;
};

// Replaces the installed prompts (main thread). Returns the previous ones.
PromptHandlers SetPromptHandlers(PromptHandlers handlers);

// The chosen path; empty when cancelled.
std::string PromptFileOpen(const std::string& filter, const std::string& title,
                           const std::string& section);
// The chosen full path; empty when cancelled.
std::string PromptFileSave(const std::string& filter, const std::string& title,
                           const std::string& name, const std::string& section);
// The chosen item's text; empty when cancelled or when nothing was chosen.
std::string PromptItem(const std::string& title, const std::string& label,
                       const std::vector<std::string>& items, int selected);
// The positions of the ticked items, in list order; empty when cancelled. The ticks are
// remembered by position under the key (several: the tick of an item never chosen before), the
// dialog's size under "ItemSelect.<key>".
std::vector<int> PromptPathItems(const std::string& icon,
                                 const std::vector<std::pair<std::string, std::string>>& items,
                                 const std::string& title, const std::string& message, bool several,
                                 const std::string& key);
