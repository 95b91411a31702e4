#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "library/views/PatchListRequests.h"
#include "midi/messages/MidiMessage.h"
#include "ui_dialogs/lists/NListView.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Library;
class LibraryDoc;
class LibraryView;
class PatchClipboard;
class PatchDump;
class PatchGroup;
struct DependencyOptions;
struct ListChange;

// The patch list of a librarian window: the library node selected in the folder tree, a
// folder's child libraries or a group's patches, one row per patch. Rows, columns, texts and
// sortability come from the shown library; the list adds faded empty slots, dependency colours
// and tips, keyboard and mouse navigation, header sorts that reorder the group itself, drags
// between lists, and the editing operations the window's commands call. Main thread only.
class VoicesListView : public NListView {
public:
    VoicesListView(LibraryView& window, DependencyOptions* options);
    ~VoicesListView() override;

    // Open the child library at that row of a folder.
    qv::signal<int> childRequest;
    // Go up to the parent folder.
    qv::signal<> parentRequest;
    qv::signal<std::set<Patch>, std::string> receiveRequest;
    qv::signal<std::set<Patch>, std::string> transmitRequest;
    qv::signal<> sentToEditBuffer;
    // Posted by a right click on a group.
    qv::signal<> contextMenuRequest;

    void setLibrary(Library* library);
    Library* library() const { return m_library; }
    LibraryView& window() const { return m_window; }

    // Model.
    int rows() const override;
    int columns() const override;
    std::string headerText(int column) const override;
    std::string itemText(int row, int column) const override;
    int modelColumnWidth(int column) const override;
    std::string rowMimeData(int row) override;
    void onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) override;
    Color itemColor(int row, int column) const override;
    std::optional<Color> rowBkColor(int row) const override;
    int itemIconIndex(int row) const override;
    std::string itemTip(int row, int column) const override;
    void sortByColumn(int column, qv::SortDir dir) override;
    bool enableSort(int column) const override;

    // Input.
    void onKeyDown(const KeyEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    bool acceptsDrop(const ui::AnyWidget& source) override;
    void onDropMove(int row) override;
    void onDropCopy(int row, NListView* source) override;

    // Selection.
    PatchDump* patchDumpAt(int row) const;
    Patch patchAt(int row) const;
    std::vector<int> selectedItems(bool includeEmpty) const;
    std::vector<PatchDump*> selectedPatchDumps(bool includeEmpty) const;
    bool validPatchSelected() const;
    bool validPatchesSelected() const;
    void patchInfo();
    LibraryDoc* libraryDocument() const;
    Library* typePatchGroup() const;
    Library* bankPatchGroup() const;
    // The end of every change: the window's updateView(rebuild), modified, undo snapshot.
    void contentsChanged(bool rebuild);
    // The Return and the Backspace actions.
    void navigateDown();
    void navigateUp();

    // Transfers and the edit buffer.
    void receiveSelectedPatches();
    void transmitSelectedPatches();
    // The patches the selected ones use, after the user agreed.
    void receiveChildren();
    void transmitChildren();
    void sendToEditBuffer();
    void receiveFromEditBuffer();
    // False only when the device cannot report its mode.
    bool sendProgramChange(int row);

    // Editing.
    void deleteSelectedPatches();
    void initSelectedPatches();
    void newPatch();
    void editName();
    void editComments();
    void editCategory();
    void selectedPatchesProperties();
    // Edits the selected patches with data in a modal panel of that section, offline: one patch
    // the panel edits as a copy, written back once it has closed; for several, the last value
    // of each parameter the panel reported is written into each of them then. Whichever way
    // the panel closed, the changes are written, unless the window shows another document by
    // then. True when anything was changed; the caller then marks the document and takes the
    // snapshot. The list may be gone on return (then false).
    bool editPatchDumps(const std::string& panelName);

    // Order, import and the clipboard.
    void sortSelected(int column);
    void importFiles(const std::string& title, const std::string& filter, const std::string& model);
    void copyPatches(PatchClipboard& clipboard);
    void pastePatches(PatchClipboard& clipboard);
    bool allowSwap(const PatchClipboard& clipboard) const;
    void swapPatches(PatchClipboard& clipboard);
    void removeDuplicatePatches();

private:
    // Answers true while both the list and its window live: asked after every call that may
    // run a nested loop.
    class Alive {
    public:
        explicit Alive(const VoicesListView& list);
        explicit operator bool() const;

    private:
        std::weak_ptr<char> m_list;
        std::weak_ptr<char> m_window;
    };

    // The shown library as a patch group (bank or type group); null otherwise.
    PatchGroup* group() const;
    bool isLeaf() const;
    bool isFolder() const;
    // Ends an operation of the edit engines: the document's change, then the selection.
    void apply(const ListChange& change);
    void onDoubleClick(int row, int column);
    void onItemEdited(int row, int column, const std::string& text);
    // Runs the properties dialog over the patches; true when the user pressed OK, that changed
    // a patch, and the window still shows the patches' document (else nothing was written). The
    // list may be gone on return.
    bool runProperties(const std::vector<PatchDump*>& patches);

    LibraryView& m_window;
    DependencyOptions* m_options;
    Library* m_library = nullptr;
    PatchListRequests m_requests;
    qv::liveness m_alive;
};
