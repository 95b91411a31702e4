/*
 * Shows one library node as a list by passing the control's questions about rows, texts, widths
 * and colours on to that node. setLibrary chooses the node; the list keeps a plain pointer to it,
 * and most answers fall back to empty values while it is null. The selection helpers narrow the
 * node to a patch group and its rows to patch dumps. Transfers leave through the request object or
 * the edit buffer functions, and edits end in contentsChanged, which reports to the window.
 */
#include "library/views/VoicesListView.h"

#include "library/document/LibraryDoc.h"
#include "library/edit/PatchListEdits.h"
#include "library/tree/BankPatchGroup.h"
#include "library/views/EditBufferTransfers.h"
#include "library/views/LibraryView.h"
#include "midi/dumps/PatchDump.h"
#include "ui_dialogs/messages/MessageBoxes.h"

VoicesListView::VoicesListView(LibraryView& window, DependencyOptions* options)
    : NListView(window), m_window(window), m_options(options), m_requests(window) {
    // Return and Enter open a folder or send the patch; the window must not take them first.
    setBehaviourFlags(uint8_t(behaviourFlags() | KeepsReturn));
    connect(doubleClicked, *this, &VoicesListView::onDoubleClick);
    connect(itemEdited, [this](int row, int column, const std::string& text) {
        onItemEdited(row, column, text);
    });
    // The request object's signals are emitted again as the list's own, so the window can connect
    // to the list without knowing of m_requests.
    connect(m_requests.receiveRequest,
            [this](const std::set<Patch>& patches, const std::string& title) {
                receiveRequest(patches, title);
            });
    connect(m_requests.transmitRequest,
            [this](const std::set<Patch>& patches, const std::string& title) {
                transmitRequest(patches, title);
            });
    connect(window.sentToEditBuffer, [this] { sentToEditBuffer(); });
}

// The body runs before the members are destroyed, so the connections are dropped while m_requests
// and the signals still exist.
VoicesListView::~VoicesListView() {
    disconnectAll();
}

// Takes weak tokens and keeps no reference to the list, so the object can be asked after the list
// is gone, provided it lives outside the list, such as on the caller's stack. It prolongs neither
// life.
VoicesListView::Alive::Alive(const VoicesListView& list)
    : m_list(list.m_alive.watch()), m_window(list.m_window.lifeToken()) {}

VoicesListView::Alive::operator bool() const {
    return !m_list.expired() && !m_window.expired();
}

// The pointer is set first because updateContents may ask the model for its rows, and isLeaf below
// reads it. Null ends early, since the remaining steps ask the library itself.
void VoicesListView::setLibrary(Library* library) {
    m_library = library;
    if (library == nullptr) {
        typeAheadColumn.reset();
        return;
    }
    updateContents(true, library->type() != 1);
    setSelectionMode(isLeaf() ? 2 : 1);
    setDragDropEnabled(isLeaf());
    typeAheadColumn = library->getNameColumn();
}

// Types 0 and 1 pass the folder test; the cast then still gives null for a node that is not a
// PatchGroup.
PatchGroup* VoicesListView::group() const {
    if (m_library == nullptr || isFolder())
        return nullptr;
    return dynamic_cast<PatchGroup*>(m_library);
}

// Judged by the children, whereas isFolder goes by the type, so the two are not opposites: a node
// of type 2 without children is both, and one of type 0 with children is neither.
bool VoicesListView::isLeaf() const {
    return m_library != nullptr && m_library->children().empty();
}

bool VoicesListView::isFolder() const {
    return m_library != nullptr && m_library->type() != 0 && m_library->type() != 1;
}

int VoicesListView::rows() const {
    return m_library ? m_library->itemCount() : 0;
}

int VoicesListView::columns() const {
    return m_library ? m_library->columns() : 0;
}

std::string VoicesListView::headerText(int column) const {
    return m_library ? m_library->headerText(column) : std::string();
}

std::string VoicesListView::itemText(int row, int column) const {
    return m_library ? m_library->itemText(row, column) : std::string();
}

// Library widths are unscaled; the product is cut to a whole number, so 75 at a scale of 1.5 gives
// 112.
int VoicesListView::modelColumnWidth(int column) const {
    return m_library ? int(float(m_library->headerWidth(column)) * scaleUIX()) : 0;
}

std::string VoicesListView::rowMimeData(int row) {
    return m_library ? m_library->rowMimeData(row) : std::string();
}

// The library may draw the cell itself and say so by returning true; otherwise the list's standard
// drawing follows.
void VoicesListView::onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) {
    if (m_library && m_library->onDrawItem(painter, rect, row, column))
        return;
    NListView::onDrawItem(painter, rect, row, column);
}

std::optional<Color> VoicesListView::rowBkColor(int row) const {
    return m_library ? m_library->rowBkColor(row) : std::nullopt;
}

bool VoicesListView::enableSort(int column) const {
    return m_library && m_library->canSort(column);
}

PatchDump* VoicesListView::patchDumpAt(int row) const {
    const PatchGroup* shown = group();
    return shown ? shown->patchDumpAt(row) : nullptr;
}

// Only a row of a bank group has a patch number of its own; type groups, folders and an empty list
// give the default Patch().
Patch VoicesListView::patchAt(int row) const {
    if (const auto* bank = dynamic_cast<const BankPatchGroup*>(bankPatchGroup()))
        return bank->patchOfRow(row);
    return Patch();
}

// Rows without a dump are left out even with includeEmpty, which lets in just those whose dump
// exists but is empty.
std::vector<int> VoicesListView::selectedItems(bool includeEmpty) const {
    std::vector<int> rows;
    if (group() == nullptr)
        return rows;
    for (int row : selectedRows())
        if (const PatchDump* patch = patchDumpAt(row); patch && (includeEmpty || !patch->empty()))
            rows.push_back(row);
    return rows;
}

// Keeps the order of selectedItems, which has already dropped rows without a dump, so no entry is
// null. The list does not own the dumps.
std::vector<PatchDump*> VoicesListView::selectedPatchDumps(bool includeEmpty) const {
    std::vector<PatchDump*> patches;
    for (int row : selectedItems(includeEmpty))
        patches.push_back(patchDumpAt(row));
    return patches;
}

bool VoicesListView::validPatchSelected() const {
    return !selectedItems(false).empty();
}

// Needs at least two non-empty patches: one filled row selected with three empty slots does not
// count.
bool VoicesListView::validPatchesSelected() const {
    return selectedItems(false).size() >= 2;
}

void VoicesListView::patchInfo() {
    const PatchDump* patch = patchDumpAt(curSel());
    if (patch != nullptr)
        ui::info(patch->dumpInfo(), {}, m_window.windowId());
}

LibraryDoc* VoicesListView::libraryDocument() const {
    return m_window.libraryDoc();
}

Library* VoicesListView::typePatchGroup() const {
    return m_library && m_library->type() == 1 ? m_library : nullptr;
}

Library* VoicesListView::bankPatchGroup() const {
    return m_library && m_library->type() == 0 ? m_library : nullptr;
}

// The view is refreshed before the document is marked, and undoCheck comes last, so it runs with
// the change complete and flagged.
void VoicesListView::contentsChanged(bool rebuild) {
    m_window.updateView(rebuild);
    m_window.setDocumentModified(true);
    m_window.undoCheck();
}

// The selection follows the refresh, as updateView may renew the rows it refers to. With select
// holding 4, 5 and 6, row 4 becomes current and all three are passed as the selection; an empty
// select leaves the selection alone.
void VoicesListView::apply(const ListChange& change) {
    if (change.finish)
        contentsChanged(change.rebuild);
    if (!change.select.empty())
        setCurSel(change.select.front(), change.select);
}

void VoicesListView::receiveSelectedPatches() {
    m_requests.receiveSelectedPatches();
}

void VoicesListView::transmitSelectedPatches() {
    m_requests.transmitSelectedPatches();
}

void VoicesListView::receiveChildren() {
    m_requests.receiveChildren();
}

void VoicesListView::transmitChildren() {
    m_requests.transmitChildren();
}

// Works on the window as host, not on this list; a successful send comes back through the window's
// sentToEditBuffer, connected in the constructor.
void VoicesListView::sendToEditBuffer() {
    SendToEditBuffer(m_window);
}

void VoicesListView::receiveFromEditBuffer() {
    ReceiveFromEditBuffer(m_window);
}

bool VoicesListView::sendProgramChange(int row) {
    return SendProgramChange(m_window, row);
}
