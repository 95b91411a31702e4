#include "ui/commands/FolderMenu.h"

#include "core/files/Files.h"
#include "core/text/StringUtils.h"
#include "ui/input/WaitCursor.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace ui {

namespace {

// The text with every "&" doubled, so that none marks a mnemonic.
std::string Literal(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    return shown;
}

std::string EntryTitle(const std::string& path) {
    return Literal(GetNiceFileTitle(path));
}

// A folder as its menu shows it: its matching files and the sub-folders that hold one at some
// depth, in the order the folder lists them.
struct Listing {
    std::string path;
    std::vector<Listing> folders;
    std::vector<std::string> files;

    bool empty() const { return folders.empty() && files.empty(); }
};

// The folder's path with every link resolved; empty when it cannot be resolved.
std::string ResolvedFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::string() : resolved.string();
}

// above holds the resolved paths of the folders on the way down: a link back to one of them
// would list the same folders again without end, so it is followed no further.
Listing ListFolder(const std::string& folder, const qv::vector<std::string>& extensions,
                   bool recursive, std::vector<std::string>& above) {
    Listing listing{folder, {}, {}};
    for (std::string& entry : EnumFoldersAndFiles(folder, extensions)) {
        if (!PathIsFolder(entry)) {
            listing.files.push_back(std::move(entry));
            continue;
        }
        if (!recursive)
            continue;
        std::string resolved = ResolvedFolder(entry);
        if (resolved.empty() || std::find(above.begin(), above.end(), resolved) != above.end())
            continue;
        above.push_back(std::move(resolved));
        // A folder without a file to pick would open an empty submenu.
        Listing inner = ListFolder(entry, extensions, true, above);
        above.pop_back();
        if (!inner.empty())
            listing.folders.push_back(std::move(inner));
    }
    return listing;
}

// Fills the menu from the listing; true when the selected file is in it.
bool AddListing(Menu& menu, const Listing& listing, const std::string& selected) {
    bool found = false;
    for (const Listing& folder : listing.folders) {
        Menu* sub = menu.addMenu(EntryTitle(folder.path));
        Command* title = sub->command();
        title->setEnabled(true);
        title->setCheckable(true);
        if (AddListing(*sub, folder, selected)) {
            title->setChecked(true);
            found = true;
        }
    }
    for (const std::string& path : listing.files) {
        Command* file = menu.addCommand(EntryTitle(path));
        file->setEnabled(true);
        file->setCheckable(true);
        file->data = path;
        if (path == selected) {
            file->setChecked(true);
            found = true;
        }
    }
    return found;
}

} // namespace

bool FolderMenu::addFolder(Menu* menu, const std::string& folder,
                           const qv::vector<std::string>& extensions, const std::string& selected,
                           bool recursive) {
    std::vector<std::string> above{ResolvedFolder(folder)};
    return AddListing(*menu, ListFolder(folder, extensions, recursive, above), selected);
}

std::string FolderMenu::getFilename(Point at, const std::string& folder,
                                    const qv::vector<std::string>& extensions,
                                    const std::string& selected, const std::string& none) {
    FolderMenu menu;
    {
        WaitCursor wait;
        menu.addFolder(&menu, folder, extensions, selected, true);
    }
    if (menu.items().empty()) {
        if (none.empty())
            return {};
        // Nothing to pick: the menu says so in an entry that cannot be chosen.
        menu.addCommand(Literal(none))->setEnabled(false);
    }
    const Command* chosen = menu.exec(at);
    // Only a file is a choice, never the entry that says there is none.
    if (chosen == nullptr || !chosen->enabled)
        return {};
    return CommandDataText(chosen->data);
}

} // namespace ui
