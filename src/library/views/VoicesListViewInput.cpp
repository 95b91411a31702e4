/*
 * Turns keys, extra mouse buttons, double clicks, sort requests and drops on the voices list into
 * moves through the tree, transfers or edits. Return, the forward button and a double click
 * outside the category and comment columns all end in navigateDown, which picks the action from
 * what the list shows. Sorting and drops first need a shown group and its document, then hand both
 * to the list edit functions and pass the result to apply.
 */
#include "library/document/LibraryDoc.h"
#include "library/edit/PatchListEdits.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"

namespace {

// The extra mouse buttons: back goes up to the parent folder, forward acts as Return.
constexpr int kBackButton = 8;
constexpr int kForwardButton = 16;

} // namespace

void VoicesListView::onKeyDown(const KeyEvent& event) {
    // With a modifier held, Return and Backspace go to NListView like other keys; handled is set
    // only for the two keys taken here.
    if (ui::KeyboardState().none()) {
        if (event.key == ui::Key_Return || event.key == ui::Key_Enter) {
            navigateDown();
            event.handled = true;
            return;
        }
        if (event.key == ui::Key_Backspace) {
            navigateUp();
            event.handled = true;
            return;
        }
    }
    NListView::onKeyDown(event);
}

void VoicesListView::onMouseDown(const MouseEvent& event) {
    if (event.button == kForwardButton)
        navigateDown();
    else if (event.button == kBackButton)
        navigateUp();
}

void VoicesListView::onContextMenu(const MouseEvent&) {
    // Posted, so that the window shows its menu after the click has been handled.
    if (isLeaf())
        contextMenuRequest.post();
}

void VoicesListView::navigateDown() {
    if (m_library == nullptr)
        return;
    // The folder test comes first, so a folder row never reaches the transfers; on a leaf, the
    // edit buffer is preferred where the library has one.
    if (isFolder())
        childRequest(curSel());
    else if (m_library->hasEditBuffer())
        sendToEditBuffer();
    else
        transmitSelectedPatches();
}

void VoicesListView::navigateUp() {
    parentRequest();
}

void VoicesListView::onDoubleClick(int, int column) {
    if (m_library == nullptr)
        return;
    if (column == m_library->getCategoryColumn())
        editCategory();
    else if (column == m_library->getCommentColumn())
        editComments();
    else
        navigateDown();
}

void VoicesListView::sortByColumn(int column, qv::SortDir dir) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr || !isLeaf())
        return;
    apply(SortByColumn(*doc, *shown, column, int(dir)));
}

bool VoicesListView::acceptsDrop(const ui::AnyWidget& source) {
    // The cast gives null for a widget that is no voices list, which refuses the drop before its
    // group is asked for.
    const auto* list = dynamic_cast<const VoicesListView*>(source.nwidget());
    return list != nullptr && AcceptsDrop(list->group(), group());
}

void VoicesListView::onDropMove(int row) {
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    if (shown == nullptr || doc == nullptr)
        return;
    apply(DropMove(*doc, *shown, selectedItems(true), row));
}

void VoicesListView::onDropCopy(int row, NListView* source) {
    auto* list = dynamic_cast<VoicesListView*>(source);
    PatchGroup* shown = group();
    LibraryDoc* doc = libraryDocument();
    PatchGroup* from = list ? list->group() : nullptr;
    LibraryDoc* fromDoc = list ? list->libraryDocument() : nullptr;
    if (shown == nullptr || doc == nullptr || from == nullptr || fromDoc == nullptr)
        return;
    // The rows are those selected in the source list, which may show another group or document
    // than this one.
    const std::vector<int> rows = list->selectedItems(false);
    if (rows.empty())
        return;
    // A copy that runs out of slots warns in a box of its own.
    const Alive alive(*this);
    // The change waits in a local, because apply runs on this list and may be called only if the
    // list outlived the box.
    const ListChange change = DropCopy(*doc, *shown, row, *fromDoc, *from, rows);
    if (alive)
        apply(change);
}
