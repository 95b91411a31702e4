/*
 * Builds one librarian window and joins its parts by signals. A selection in the folder tree
 * passes that node's library to the patch list, and the list's requests go back to the tree, to
 * the transfers with the device or to onCommand. Creating, opening or closing a document hands its
 * library, or null, to both views. The window keeps no copy of the shown library or the selected
 * rows: its queries ask the list. The device, start option and colouring are looked up through the
 * running application, with a fallback for each when it does not provide them.
 */
#include "apps/librarian/VorelLib.h"

#include "apps/librarian/DependencyOptionsHolder.h"
#include "apps/librarian/LibCommand.h"
#include "apps/librarian/StartOption.h"
#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "library/document/LibraryDoc.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/DependencyOptions.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/MidiApp.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/status/StatusBar.h"

#include <variant>

PatchClipboard VorelLib::m_clipboard;

namespace {

MidiDevice* HubDevice() {
    MidiApp* hub = theMidiApp();
    return hub != nullptr ? hub->device() : nullptr;
}

ApplicationDelegate* Delegate() {
    const Application* app = Application::instance();
    return app != nullptr ? app->delegate() : nullptr;
}

// Falls back to 0, which onStartup treats as the last file, when there is no application, no
// delegate or one that keeps no option; the cast accepts a null pointer.
int DelegateStartOption() {
    const auto* holder = dynamic_cast<const StartOptionHolder*>(Delegate());
    return holder != nullptr ? holder->startOption() : 0;
}

// A program without a delegate that keeps them colours nothing.
DependencyOptions* Colouring() {
    // Static because the list is given a pointer to it, which has to stay valid after this
    // function returns.
    static DependencyOptions none;
    auto* holder = dynamic_cast<DependencyOptionsHolder*>(Delegate());
    return holder != nullptr ? holder->dependencyOptions() : &none;
}

} // namespace

VorelLib::VorelLib() : LibraryView(HubDevice(), nullptr) {
    if (const Application* app = Application::instance()) {
        setWindowIcon(app->iconName());
        setWindowTitle(app->title());
    }
    PersistWindowSize(*this, "VorelLib");

    // Makes the file extensions: "all%s" becomes "allkv" and "slib%s" becomes "slibkv", the ending
    // of the factory sounds file that onCommand opens. The lower case matters where file names are
    // case-sensitive.
    const std::string family = "kv";
    m_templates.emplace_back(LiveSetLibrary, "Live Set Library Files",
                             std::vector<std::string>{qv::sprintf("all%s", family)},
                             "Live Set Library", "Pantheca.png");
    m_templates.emplace_back(SoundLibrary, "Sound Library Files",
                             std::vector<std::string>{qv::sprintf("slib%s", family)},
                             "Sound Library", "PerfLibrary.png");
    m_filters = {buildMultiFilter("Pantheca Files")};
    for (const std::string& filter : buildSingleFilters())
        m_filters.push_back(filter);

    // The order counts: the menus look up commands that createCommands registers, and the tool
    // bar's drop-down shows the New menu that createMenu stores in m_newMenu.
    createCommands();
    createMenu();
    createToolbar();

    m_statusBar = new StatusBar(*this);
    m_statusBar->addReady(1);
    m_statusBar->addPane(2);
    // Shows the tip of the widget under the pointer; a null widget clears that text again.
    connect(hoverSignal, [this](ui::Widget* widget) {
        m_statusBar->setReadyText(widget != nullptr ? widget->tip() : std::string());
    });

    m_tree = new BanksTreeCtrl(*this);
    connect(m_tree->selectionChanged, [this] { onFolderChanged(); });

    m_list = new VoicesListView(*this, Colouring());
    m_list->setNoAlternatingColors();
    m_list->addIcon("empty-patch.png");
    m_list->addIcon("sound.png");
    connectList();

    prepareLayout();
}

VorelLib::~VorelLib() = default;

// Signals that only move the selection go straight to the tree, while those that need the device
// or a menu go through the window's own methods. The context menu takes the route of a command, so
// it passes the same checks in onCommand as a menu choice.
void VorelLib::connectList() {
    connect(m_list->selChanged, [this] { onVoiceSelectionChanged(); });
    connect(m_list->childRequest, [this](int row) { m_tree->selectChild(row); });
    connect(m_list->parentRequest, [this] { m_tree->selectParent(); });
    connect(m_list->receiveRequest,
            [this](std::set<Patch> patches, std::string title) { receivePatches(patches, title); });
    connect(m_list->transmitRequest, [this](std::set<Patch> patches, std::string title) {
        transmitPatches(patches, title);
    });
    connect(m_list->sentToEditBuffer, [this] { onSendToEditBuffer(); });
    connect(m_list->contextMenuRequest, [this] { onCommand(CmdContextMenu); });
}

void VorelLib::onInitWindow() {
    LibraryView::onInitWindow();
    if (MidiDevice* piano = device()) {
        // The signal tells only of later changes, so the present status is also set once by hand
        // below. The signal's two flags are ignored because the device supplies the finished text.
        connect(piano->connectionChanged,
                [this, piano](bool, bool) { setConnectionStatus(piano->connectionStatus()); });
        setConnectionStatus(piano->connectionStatus());
    }
    startIdle(IdleMs);
}

bool VorelLib::onStartup() {
    // An option outside 1 and 2 takes the default branch: 0 and a hand-edited 7 both try the last
    // file first.
    switch (DelegateStartOption()) {
    case 1:
        showView(LiveSetLibrary);
        break;
    case 2:
        showView(SoundLibrary);
        break;
    default:
        showLastFileOrView(LiveSetLibrary);
        break;
    }
    return true;
}

// The dependencies are calculated before the list is refreshed, so that its colouring does not
// show the state from before the change. Without a document only the list is refreshed.
void VorelLib::updateView(bool rebuild) {
    if (LibraryDoc* doc = libraryDoc())
        doc->dependencies().calculate();
    m_list->updateContents(rebuild, false);
}

void VorelLib::onFileNew() {
    m_tree->setLibrary(library());
    m_list->setLibrary(library());
}

void VorelLib::onFileOpen() {
    onFileNew();
}

void VorelLib::onFileClose() {
    m_tree->setLibrary(nullptr);
    m_list->setLibrary(nullptr);
}

// This is the library of the folder or group on show, which may be a part of the document's whole
// library().
Library* VorelLib::selectedLibrary() const {
    return m_list->library();
}

// The tree item is selected before the row, because a row number has meaning only within the
// library the list shows. A null library leaves both views and the focus as they were.
void VorelLib::selectLibrary(Library* library, int row) {
    if (library == nullptr)
        return;
    if (TreeNode<NodeData>* item = getLibraryItem(&m_tree->root, library))
        m_tree->selectItem(item);
    m_list->setFocused();
    m_list->setCurSel(row, {});
}

int VorelLib::currentRow() const {
    return m_list->curSel();
}

std::vector<int> VorelLib::selectedRows() const {
    return m_list->selectedRows();
}

void VorelLib::setCurSel(int row) {
    m_list->setCurSel(row, {});
}

// Having no selected item leaves the list as it is, whereas an item that holds no pointer empties
// it.
void VorelLib::onFolderChanged() {
    const BanksTreeCtrl::Node* node = m_tree->selectedItem();
    if (node == nullptr)
        return;
    void* const* pointer = std::get_if<void*>(&node->data.data);
    // The tree stores libraries as void*, so whoever fills a node must store a Library* itself:
    // this cast back cannot adjust a pointer to another class.
    m_list->setLibrary(pointer != nullptr ? static_cast<Library*>(*pointer) : nullptr);
}

void VorelLib::setConnectionStatus(const std::string& text) {
    m_statusBar->setText(1, text);
}

void VorelLib::onSendToEditBuffer() {
    startEditor(device(), m_handOff.writeUpdateMarker(), true, m_editorFolder);
}

// The count is taken by value before posting, so the later pass shows the number from this change
// even if the selection has moved on. Without a CoreApp there is no queue and the text stays.
void VorelLib::onVoiceSelectionChanged() {
    const int count = int(m_list->selectedItems(false).size());
    if (CoreApp* core = CoreApp::instance())
        core->post(guard([this, count] { onPatchesSelected(count); }));
}

void VorelLib::onPatchesSelected(int count) {
    m_statusBar->setReadyText(count >= 2 ? qv::sprintf("%d patches selected", count)
                                         : std::string());
}

void VorelLib::copyPatches() {
    m_list->copyPatches(m_clipboard);
}

void VorelLib::pastePatches() {
    m_list->pastePatches(m_clipboard);
}

void VorelLib::swapPatches() {
    m_list->swapPatches(m_clipboard);
}

TreeNode<NodeData>* getLibraryItem(TreeNode<NodeData>* item, Library* library) {
    // Depth first without recursion, so that a deep tree cannot exhaust the stack.
    std::vector<TreeNode<NodeData>*> pending;
    if (item != nullptr)
        pending.push_back(item);
    while (!pending.empty()) {
        TreeNode<NodeData>* node = pending.back();
        pending.pop_back();
        void* const* pointer = std::get_if<void*>(&node->data.data);
        // An item holding a null pointer matches a null library too, just as one holding no
        // pointer does.
        if (pointer != nullptr ? *pointer == library : library == nullptr)
            return node;
        // Children are pushed last to first because the stack returns the newest entry first. With
        // children A and B, B is pushed and then A, so A and everything below it are visited
        // before B.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return nullptr;
}
