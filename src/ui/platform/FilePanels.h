#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// What a file panel is asked to show. The filter is a filter text ("Title (*.a;*.b)" items
// joined by "|", no trailing "|"); an empty filter shows every file.
struct FilePanelRequest {
    WindowId__* parent = nullptr;
    std::string title;
    // The folder the panel starts in.
    std::string folder;
    // Save panel: the proposed file name, as the file system's bytes; the panel proposes one
    // that is no UTF-8 in its readable form (ShownAsUtf8), which is then the name it gives.
    std::string name;
    std::string filter;
    // Save panel: the path the caller will really write for a chosen path (the chosen path
    // completed with an extension); the identity when empty.
    std::function<std::string(const std::string&)> complete;
    // Save panel: asked with the completed path when something exists there; false keeps the
    // panel open for another choice. Without it the file is replaced without asking.
    std::function<bool(const std::string&)> confirmReplace;
};

// The platform's modal file and folder panels. Each runs inside the call and returns the
// chosen path(s), empty when the user cancels. Main thread only.
class FilePanels {
public:
    virtual ~FilePanels() = default;

    virtual std::string openFile(const FilePanelRequest& request) = 0;
    // Several files may be chosen; in the panel's order.
    virtual std::vector<std::string> openFiles(const FilePanelRequest& request) = 0;
    // The completed path; a new folder may be made in the panel.
    virtual std::string saveFile(const FilePanelRequest& request) = 0;
    // The panel's button reads "Select Folder".
    virtual std::string chooseFolder(const FilePanelRequest& request) = 0;
};

} // namespace ui
