#include "core/files/Files.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/edit/DuplicatePatches.h"
#include "library/edit/PatchListEdits.h"
#include "library/views/LibraryHost.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "ui/input/WaitCursor.h"
#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <cstdint>

namespace {

std::string SkippedFilesText(const std::vector<SkippedFile>& skipped) {
    std::string text = "Not all of the chosen files were imported\n\n";
    for (const SkippedFile& file : skipped)
        text += GetFileName(file.path) + ": " + file.reason + "\n";
    text.pop_back();
    return text;
}

} // namespace

void VoicesListView::sortSelected(int column) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr || !isLeaf())
        return;
    apply(SortSelected(*doc, *shown, selectedItems(true), column));
}

void VoicesListView::importFiles(const std::string& title, const std::string& filter,
                                 const std::string& model) {
    if (group() == nullptr)
        return;
    const Alive alive(*this);
    const auto unchanged = ShowsSameDocument(m_window);
    const std::vector<std::string> paths =
        ui::PromptFilesOpen(filter, title, {}, m_window.windowId());
    // The prompt ran a loop of its own: the sounds go into the document they were asked for,
    // in the group shown now, or nowhere.
    PatchGroup* shown = alive && unchanged() ? group() : nullptr;
    LibraryDoc* doc = shown ? libraryDocument() : nullptr;
    if (paths.empty() || doc == nullptr)
        return;
    ListChange change;
    std::vector<SkippedFile> skipped;
    {
        WaitCursor wait;
        change = ImportFiles(*doc, *shown, curSel(), paths, model, &skipped);
    }
    apply(change);
    // The user chose these files: one box names those that did not come in, after the rows
    // that did are shown.
    if (!skipped.empty())
        ui::warning(SkippedFilesText(skipped), {}, m_window.windowId());
}

void VoicesListView::copyPatches(PatchClipboard& clipboard) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr || !isLeaf())
        return;
    LibraryView& window = m_window;
    const int kind = window.documentKind();
    // The copies live in a private document of this window's kind.
    const PatchClipboard::DocumentMaker maker = [&window, kind] {
        std::unique_ptr<Document> made = window.createDocument(kind);
        auto* library = dynamic_cast<LibraryDoc*>(made.get());
        if (library != nullptr)
            made.release();
        return std::unique_ptr<LibraryDoc>(library);
    };
    WaitCursor wait;
    clipboard.copyPatches(window.lifeToken(), doc, maker, shown, selectedItems(false));
}

void VoicesListView::pastePatches(PatchClipboard& clipboard) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr)
        return;
    // A paste that runs out of slots warns in a box of its own.
    const Alive alive(*this);
    ListChange change;
    {
        WaitCursor wait;
        change = PastePatches(*doc, *shown, curSel(), clipboard);
    }
    if (alive)
        apply(change);
}

bool VoicesListView::allowSwap(const PatchClipboard& clipboard) const {
    const PatchGroup* shown = group();
    const LibraryDoc* doc = libraryDocument();
    return shown != nullptr && doc != nullptr &&
           AllowSwap(clipboard, m_window.lifeToken(), *doc, *shown, curSel());
}

void VoicesListView::swapPatches(PatchClipboard& clipboard) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr)
        return;
    const Alive alive(*this);
    const ListChange change = SwapPatches(*doc, *shown, curSel(), clipboard, m_window.lifeToken());
    if (alive)
        apply(change);
}

void VoicesListView::removeDuplicatePatches() {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    const std::vector<int> rows = selectedItems(false);
    if (shown == nullptr || doc == nullptr || rows.empty())
        return;
    const Duplicates<PatchDumpItem> found = [&] {
        WaitCursor wait;
        return FindDuplicatePatches(*shown, rows);
    }();
    // The dialog only chooses; the deletion runs below, once the list is known to live.
    DuplicatePatchesDlg dlg(nullptr);
    const Alive alive(*this);
    const uint64_t shownDocument = m_window.documentStamp();
    if (!dlg.setData(found) || !alive)
        return;
    if (dlg.doModal() != 1 || !alive)
        return;
    // The ticks name rows of the group they were found in, of the document shown then.
    if (m_window.documentStamp() != shownDocument || group() != shown)
        return;
    apply(RemoveDuplicatePatches(*doc, *shown, dlg.list().items));
    invalidate();
}
