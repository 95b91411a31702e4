#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <string>

namespace ui {

// The boxes and prompts the document machinery shows, replaceable as a whole so that tests can
// answer them. The defaults are the program's message boxes (empty title, no parent) and file
// prompts (no parent). Main thread only.
struct DocumentDialogs {
    std::function<void(const std::string& message)> error;
    // True for OK.
    std::function<bool(const std::string& message)> okCancel;
    // Save 4, Don't Save 8, Cancel 2.
    std::function<int(const std::string& path, WindowId__* parent)> promptSave;
    // filter, title, section
    std::function<std::string(const std::string&, const std::string&, const std::string&)> fileOpen;
    // filter, title, file name, section
    std::function<std::string(const std::string&, const std::string&, const std::string&,
                              const std::string&)>
        fileSave;
};

// The dialogs in use.
const DocumentDialogs& CurrentDocumentDialogs();
// Replaces them (an empty function leaves that default in place); returns the previous ones.
DocumentDialogs SetDocumentDialogs(DocumentDialogs dialogs);

} // namespace ui
