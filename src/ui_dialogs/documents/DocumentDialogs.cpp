/*
 * Holds the single set of dialog functions that the document windows call through, built from the
 * program's own boxes on first use. A replacement has its empty entries filled before it is
 * stored, so callers can invoke an entry without testing it first.
 */
#include "ui_dialogs/documents/DocumentDialogs.h"

#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <utility>

namespace ui {

namespace {

DocumentDialogs Defaults() {
    DocumentDialogs dialogs;
    dialogs.error = [](const std::string& message) { error(message); };
    dialogs.okCancel = [](const std::string& message) { return okCancel(message); };
    dialogs.promptSave = [](const std::string& path, WindowId__* parent) {
        return promptSave(path, {}, parent);
    };
    dialogs.fileOpen = [](const std::string& filter, const std::string& title,
                          const std::string& section) {
        return PromptFileOpen(filter, title, section);
    };
    dialogs.fileSave = [](const std::string& filter, const std::string& title,
                          const std::string& name, const std::string& section) {
        return PromptFileSave(filter, title, name, section);
    };
    return dialogs;
}

// A function-local static is built at the first call, so the set is ready whatever order static
// objects start in.
DocumentDialogs& Slot() {
    static DocumentDialogs dialogs = Defaults();
    return dialogs;
}

template <typename F>
void Fill(F& slot, const F& fallback) {
    if (!slot)
        slot = fallback;
}

} // namespace

const DocumentDialogs& CurrentDocumentDialogs() {
    return Slot();
}

DocumentDialogs SetDocumentDialogs(DocumentDialogs dialogs) {
    // Gaps are filled from a fresh default set, not from the set in use, so an empty entry also
    // ends an earlier replacement.
    const DocumentDialogs defaults = Defaults();
    Fill(dialogs.error, defaults.error);
    Fill(dialogs.okCancel, defaults.okCancel);
    Fill(dialogs.promptSave, defaults.promptSave);
    Fill(dialogs.fileOpen, defaults.fileOpen);
    Fill(dialogs.fileSave, defaults.fileSave);
    return std::exchange(Slot(), std::move(dialogs));
}

} // namespace ui
