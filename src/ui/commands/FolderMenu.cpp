#include "ui/commands/FolderMenu.h"

#include "core/files/Files.h"
#include "core/text/StringUtils.h"
#include "ui/input/WaitCursor.h"

#include <algorithm>

namespace ui {

namespace {

// The nice title with every "&" doubled, so that none marks a mnemonic.
std::string EntryTitle(const std::string& path) {
    std::string title;
    for (const char c : GetNiceFileTitle(path)) {
        title += c;
        if (c == '&')
            title += '&';
    }
    return title;
}

} // namespace

bool FolderMenu::addFolder(Menu* menu, const std::string& folder,
                           const qv::vector<std::string>& extensions, const std::string& selected,
                           bool recursive) {
    qv::vector<std::string> entries = EnumFoldersAndFiles(folder, extensions);
    const auto files = std::stable_partition(entries.begin(), entries.end(), PathIsFolder);
    bool found = false;
    if (recursive) {
        for (auto it = entries.begin(); it != files; ++it) {
            Menu* sub = menu->addMenu(EntryTitle(*it));
            Command* title = sub->command();
            title->setEnabled(true);
            title->setCheckable(true);
            if (addFolder(sub, *it, extensions, selected, true)) {
                title->setChecked(true);
                found = true;
            }
        }
    }
    for (auto it = files; it != entries.end(); ++it) {
        Command* file = menu->addCommand(EntryTitle(*it));
        file->setEnabled(true);
        file->setCheckable(true);
        file->data = *it;
        if (*it == selected) {
            file->setChecked(true);
            found = true;
        }
    }
    return found;
}

std::string FolderMenu::getFilename(Point at, const std::string& folder,
                                    const qv::vector<std::string>& extensions,
                                    const std::string& selected) {
    FolderMenu menu;
    {
        WaitCursor wait;
        menu.addFolder(&menu, folder, extensions, selected, true);
    }
    if (menu.items().empty())
        return {};
    const Command* chosen = menu.exec(at);
    if (chosen == nullptr)
        return {};
    return CommandDataText(chosen->data);
}

} // namespace ui
