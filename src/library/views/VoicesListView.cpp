#include "library/views/VoicesListView.h"

#include "library/views/LibraryView.h"

// A placeholder until the list's behaviour lands: it compiles and shows nothing.
VoicesListView::VoicesListView(LibraryView& window, DependencyOptions* options)
    : NListView(window), m_window(window), m_options(options) {}

VoicesListView::~VoicesListView() = default;

void VoicesListView::setLibrary(Library* library) {
    m_library = library;
}

int VoicesListView::rows() const {
    return 0;
}
int VoicesListView::columns() const {
    return 0;
}
std::string VoicesListView::headerText(int) const {
    return {};
}
std::string VoicesListView::itemText(int, int) const {
    return {};
}
int VoicesListView::modelColumnWidth(int) const {
    return 0;
}
std::string VoicesListView::rowMimeData(int) {
    return {};
}
void VoicesListView::onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) {
    NListView::onDrawItem(painter, rect, row, column);
}
Color VoicesListView::itemColor(int row, int column) const {
    return NListView::itemColor(row, column);
}
std::optional<Color> VoicesListView::rowBkColor(int) const {
    return {};
}
int VoicesListView::itemIconIndex(int) const {
    return -1;
}
std::string VoicesListView::itemTip(int, int) const {
    return {};
}
void VoicesListView::sortByColumn(int, qv::SortDir) {}
bool VoicesListView::enableSort(int) const {
    return false;
}
void VoicesListView::onKeyDown(const KeyEvent& event) {
    NListView::onKeyDown(event);
}
void VoicesListView::onMouseDown(const MouseEvent&) {}
void VoicesListView::onContextMenu(const MouseEvent&) {}
bool VoicesListView::acceptsDrop(const ui::AnyWidget&) {
    return false;
}
void VoicesListView::onDropMove(int) {}
void VoicesListView::onDropCopy(int, NListView*) {}
PatchDump* VoicesListView::patchDumpAt(int) const {
    return nullptr;
}
Patch VoicesListView::patchAt(int) const {
    return Patch();
}
std::vector<int> VoicesListView::selectedItems(bool) const {
    return {};
}
std::vector<PatchDump*> VoicesListView::selectedPatchDumps(bool) const {
    return {};
}
bool VoicesListView::validPatchSelected() const {
    return false;
}
bool VoicesListView::validPatchesSelected() const {
    return false;
}
void VoicesListView::patchInfo() {}
LibraryDoc* VoicesListView::libraryDocument() const {
    return m_window.libraryDoc();
}
Library* VoicesListView::typePatchGroup() const {
    return nullptr;
}
Library* VoicesListView::bankPatchGroup() const {
    return nullptr;
}
void VoicesListView::contentsChanged(bool) {}
void VoicesListView::navigateDown() {}
void VoicesListView::navigateUp() {}
void VoicesListView::receiveSelectedPatches() {}
void VoicesListView::transmitSelectedPatches() {}
void VoicesListView::sendToEditBuffer() {}
void VoicesListView::receiveFromEditBuffer() {}
void VoicesListView::sendProgramChange(int) {}
void VoicesListView::deleteSelectedPatches() {}
void VoicesListView::initSelectedPatches() {}
void VoicesListView::newPatch() {}
void VoicesListView::editName() {}
void VoicesListView::editComments() {}
void VoicesListView::editCategory() {}
void VoicesListView::selectedPatchesProperties() {}
void VoicesListView::sortSelected(int) {}
void VoicesListView::importFiles(const std::string&, const std::string&, const std::string&) {}
void VoicesListView::copyPatches(PatchClipboard&) {}
void VoicesListView::pastePatches(PatchClipboard&) {}
bool VoicesListView::allowSwap(const PatchClipboard&) const {
    return false;
}
void VoicesListView::swapPatches(PatchClipboard&) {}
void VoicesListView::removeDuplicatePatches() {}
