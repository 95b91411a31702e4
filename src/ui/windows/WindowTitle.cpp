#include "ui/windows/WindowTitle.h"

#include "core/files/Files.h"
#include "core/files/UserFolders.h"

namespace ui {
namespace {

// The folder with the home folder at its start written "~".
std::string ShortFolder(const std::string& folder) {
    const std::string home = UserHomePath();
    if (home.empty() || home == "/" || folder.compare(0, home.size(), home) != 0)
        return folder;
    if (folder.size() == home.size())
        return "~";
    if (folder[home.size()] != '/')
        return folder;
    std::string shortened = "~";
    return shortened.append(folder, home.size());
}

} // namespace

std::string DocumentWindowTitle(std::string_view title, const std::string& representedFile,
                                bool edited) {
    std::string shown = edited ? "*" : "";
    shown += title;
    // A bare name is a new document's, which lies in no folder yet.
    if (representedFile.find('/') != std::string::npos) {
        const std::string folder = GetParentPath(representedFile);
        if (!folder.empty())
            shown.append(" (").append(ShortFolder(folder)).append(")");
    }
    return shown;
}

} // namespace ui
