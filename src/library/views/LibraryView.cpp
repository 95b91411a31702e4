/*
 * Puts a librarian window between its device, its document and the free functions that do the work
 * on a library. The transfers, exports, search and duplicate removal get the window itself as
 * their host, and the overrides at the end are what they call back for the document, messages and
 * the guard. Patch selection first resolves a bank or a name to a node of the document's tree,
 * then leaves the showing to selectLibrary.
 */
#include "library/views/LibraryView.h"

#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/LibraryFiles.h"
#include "library/views/LibraryTransfers.h"
#include "library/views/LibraryWindowOps.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/Sizer.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/bars/ToolBar.h"
#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/status/StatusBar.h"

LibraryView::LibraryView(MidiDevice* device, WindowId__* parent)
    : DocumentWindow(parent), MidiDeviceClient(device) {}

LibraryView::~LibraryView() = default;

std::unique_ptr<Document> LibraryView::createDocument(int kind) {
    MidiDevice* piano = device();
    // The raw pointer from createLibrary goes straight into a unique_ptr, so the tree has an owner
    // on every path. No device and a device that returns null for the kind both end in the same
    // null result.
    std::unique_ptr<Library> library(piano ? piano->createLibrary(kind) : nullptr);
    if (!library)
        return nullptr;
    return std::make_unique<LibraryDoc>(std::move(library));
}

// Without a library a null node goes on to selectLibrary, so the implementation there must accept
// null.
void LibraryView::selectPatch(Patch patch) {
    const Library* root = library();
    selectLibrary(root ? root->getBankPatchGroup(patch.bank()) : nullptr, patch.program());
}

void LibraryView::selectPatch(const std::string& name, int row) {
    Library* root = library();
    selectLibrary(root ? root->getLibrary(name) : nullptr, row);
}

void LibraryView::prepareLayout() {
    auto* layout = new ui::VLayout(this);
    layout->addRow(m_toolBar);
    layout->addSeparator(*this, ui::LightSeparatorColor);

    auto* row = new ui::HLayout(this);
    row->addExpanded(new ui::NItem(m_tree), ui::Stretch(1));
    auto* sizer = static_cast<ui::Sizer*>(row->addSizer(*this, "LibraryView-TreeSizer", 200, 5));
    // rect is a copy: narrowing it to one scaled unit limits the painting to a thin line at its
    // left edge, while the sizer keeps its own width.
    sizer->drawFunction = [this](ui::Painter& painter, ui::Rect rect) {
        rect.width = scaleUIX();
        painter.fillRect(rect, ui::LightSeparatorColor());
    };
    row->addExpanded(new ui::NItem(m_list), ui::Stretch(1));
    // The tree, sizer and list get a composite widget of their own, so that the vertical layout
    // sees them as one item that takes the spare height between the bars.
    auto* views = new ui::CompositeWidget(*this);
    views->setWidgetLayout(row);
    layout->addExpanded(ui::AsLayoutItem(views), ui::Stretch(1));

    m_statusBar->drawFunction = [this](ui::Painter& painter, ui::Rect rect) {
        painter.fillRect(rect, colorSettings().controlColor());
    };
    layout->addRow(m_statusBar);
    setWindowLayout(layout);
}

void LibraryView::receiveAll(const BankSet& banks) {
    ReceiveAll(*this, banks);
}

void LibraryView::transmitAll(const BankSet& banks) {
    TransmitAll(*this, banks);
}

void LibraryView::receivePatches(const std::set<Patch>& patches, const std::string& title) {
    ReceivePatches(*this, patches, title);
}

void LibraryView::transmitPatches(const std::set<Patch>& patches, const std::string& title) {
    TransmitPatches(*this, patches, title);
}

void LibraryView::sendSysex() {
    SendSysex(*this);
}

void LibraryView::exportText() {
    ExportText(*this);
}

void LibraryView::search() {
    SearchLibrary(*this);
}

void LibraryView::removeDuplicates() {
    RemoveDuplicates(*this);
}

// Null both without a document and with one of another class, so callers need a single test.
LibraryDoc* LibraryView::libraryDoc() const {
    return dynamic_cast<LibraryDoc*>(m_document.get());
}

// The class name in the call matters: unqualified, it would find this override again and recurse
// without end. The same holds for undoCheck and guard below.
void LibraryView::setDocumentModified(bool modified) {
    ui::Window::setDocumentModified(modified);
}

void LibraryView::undoCheck() {
    DocumentWindow::undoCheck();
}

void LibraryView::showError(const std::string& message) {
    ui::error(message, {}, windowId());
}

bool LibraryView::askOkCancel(const std::string& message, const std::string& title) {
    return ui::okCancel(message, title, windowId());
}

// Turns the host call into the window's signal, which the patch list passes on as its own.
void LibraryView::onSentToEditBuffer() {
    sentToEditBuffer();
}

std::function<void()> LibraryView::guard(std::function<void()> fn) const {
    return ui::Window::guard(std::move(fn));
}
