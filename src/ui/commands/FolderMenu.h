#pragma once

#include "core/text/StringUtils.h"
#include "ui/commands/Menu.h"

#include <string>

namespace ui {

// The files of a folder tree as nested sub-menus, to pick one file. The chain of sub-menus that
// leads to the selected file is checked down to the file. A folder without such a file at any
// depth gets no sub-menu.
class FolderMenu : public Menu {
public:
    // Fills menu with the folder's sub-folders (when recursive) and its files with one of the
    // extensions (no dot); true when selected was found below.
    bool addFolder(Menu* menu, const std::string& folder, const qv::vector<std::string>& extensions,
                   const std::string& selected, bool recursive);
    // Pops a folder menu of the folder up at the point; the chosen file's path, or empty. With
    // no file to pick it opens only when `none` says so, as its one entry, which cannot be
    // chosen.
    std::string getFilename(Point at, const std::string& folder,
                            const qv::vector<std::string>& extensions, const std::string& selected,
                            const std::string& none = {});
};

} // namespace ui
