/*
 * Serves a node tree to the native view as its model and turns the view's notices into check and
 * selection changes. The item handles are node addresses cast back and forth, with null standing
 * for the root, so a node must stay alive while the view can still ask about it. Check changes go
 * into the nodes first; updateModel then reports them and has the rows redrawn. Code that changes
 * the selection on the control's own behalf clears a shared flag meanwhile, which mutes the view's
 * notices.
 */
#include "ui_dialogs/trees/NTreeView.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/trees/CheckStates.h"

#include <optional>
#include <unordered_set>

namespace {

// Sets a flag for as long as it lives, and puts back what it was.
class FlagScope {
public:
    // The old value is saved before the new one is written, so scopes can nest: an inner one that
    // ends inside an outer quiet one puts back false, not true.
    FlagScope(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

NTreeView::NTreeView(ui::Window& window, bool checkBoxes)
    : NativeViewWidget(window), m_checkBoxes(checkBoxes) {
    auto tree = Application::instance()->platform().createTreeView(*this, *this);
    // The raw pointer is taken before the move, because the local owner is empty once attachView
    // has received it.
    m_tree = tree.get();
    attachView(std::move(tree));
    // The order matters: an icon's index is its position in the list, and nodes refer to these two
    // as 0 and 1.
    addIcon(ui::Image::StockFolder);
    addIcon(ui::Image::StockDocument);
    connect(focusSignal, [this](bool) { refresh(); });
    setBackgroundColor([this] { return colorSettings().controlColor(); });
}

NTreeView::~NTreeView() {
    // The native view outlives this part of the control: it must not ask the nodes anything
    // once they are gone.
    m_tree->forgetModel();
}

int NTreeView::addIcon(const std::string& resourceName) {
    auto image = std::make_unique<ui::Image>();
    image->loadResource(resourceName);
    icons.push_back(std::move(image));
    return static_cast<int>(icons.size()) - 1;
}

int NTreeView::addIcon(ui::Image::Stock stock) {
    auto image = std::make_unique<ui::Image>();
    image->loadStockIcon(*this, stock, 16);
    icons.push_back(std::move(image));
    return static_cast<int>(icons.size()) - 1;
}

NTreeView::Node* NTreeView::selectedItem() const {
    return NodeOf(m_tree->selectedItem());
}

void NTreeView::selectItem(Node* node) {
    // The root has no row, so selecting it is ignored like null.
    if (node != nullptr && node != &root)
        m_tree->selectItem(ItemOf(node));
}

void NTreeView::updateModel() {
    // stateChanged is emitted from inside this walk, so its handlers must not add or remove nodes.
    for (const auto& child : root.children)
        updateNode(child.get());
    m_tree->redrawRows();
}

void NTreeView::reloadModel() {
    // The states recorded for nodes still in the tree stay, so that a reload after nodes were
    // added reports only what changed; those of nodes that are gone are dropped.
    std::unordered_set<const Node*> present;
    // Nodes are told apart by address alone, so the addresses now in the tree decide which records
    // survive.
    ForEachNode(root, [&present](Node& node) { present.insert(&node); });
    std::erase_if(m_recorded,
                  [&present](const auto& entry) { return !present.contains(entry.first); });
    // The rows go with their selection: that is the tree's own change, not the user's.
    FlagScope quiet(m_allowSelectionChanged, false);
    m_tree->reloadRows();
}

void NTreeView::deleteItem(Node* node) {
    if (node == nullptr || node->parent == nullptr)
        return;
    Node* parent = node->parent;
    const int index = parent->indexOf(node);
    if (index < 0)
        return;
    // Announced while the node is still linked, so that the view's questions about its parent and
    // index still have answers.
    m_tree->rowRemoving(ItemOf(node));
    // Holding the subtree here puts off its deletion to the end of the function, after the view
    // has been told that the rows are gone.
    std::unique_ptr<Node> owned = parent->removeChild(index);
    if (!owned)
        return;
    // Recorded states keyed by freed nodes would be taken for new nodes at the same address.
    ForEachNode(*owned, [this](Node& each) { m_recorded.erase(&each); });
    // The index is the position the node had before removal; after it, a later sibling may stand
    // there.
    m_tree->rowRemoved(parent == &root ? nullptr : ItemOf(parent), index);
}

void NTreeView::expand() {
    m_tree->expandItem(nullptr, true);
}

void NTreeView::expandItem(Node* node, bool descendants) {
    m_tree->expandItem(node == &root ? nullptr : ItemOf(node), descendants);
}

void NTreeView::collapse() {
    m_tree->collapseAll();
}

NTreeView::Node* NTreeView::itemAt(ui::Point point) const {
    return NodeOf(m_tree->itemAt(point));
}

void NTreeView::itemClicked(Node* node) {
    if (node == nullptr)
        return;
    // Outside check mode only this node flips; its relatives keep their states.
    ToggleCheck(*node, m_checkBoxes);
    updateModel();
    onItemClicked(node);
}

void NTreeView::checkAll(bool checked) {
    SetLeafStates(root, checked);
    updateModel();
}

void NTreeView::updateNode(Node* node) {
    if (node != nullptr)
        ForEachNode(*node, [this](Node& each) { reportState(each); });
}

void NTreeView::reportState(Node& node) {
    if (!node.data.checkable && !m_checkBoxes)
        return;
    // A node seen for the first time gets an unchecked record, which makes its first report
    // certain. After that a checked node recorded as checked stays silent, while an unchecked one
    // is reported at every update.
    int& recorded = m_recorded.try_emplace(&node, CheckBoxUnchecked).first->second;
    const bool report = recorded == CheckBoxUnchecked || recorded != node.data.state;
    // Stored before the signal goes out, so that a handler that triggers another update is
    // compared with the new state.
    recorded = node.data.state;
    if (report)
        stateChanged(&node);
}

bool NTreeView::canGoUp() const {
    const Node* node = selectedItem();
    return node != nullptr && node->parent != nullptr && !node->parent->label.empty();
}

void NTreeView::selectParent() {
    if (canGoUp())
        selectItem(selectedItem()->parent);
}

bool NTreeView::canGoDown(int i) const {
    const Node* node = selectedItem();
    return node != nullptr && i >= 0 && i < static_cast<int>(node->children.size());
}

void NTreeView::selectChild(int i) {
    if (canGoDown(i))
        selectItem(selectedItem()->children[std::size_t(i)].get());
}

void NTreeView::updateBackground() {
    const auto& color = backgroundColor();
    // The colour is a function that may be unset; it is evaluated anew at each call, and no value
    // is passed when there is none.
    m_tree->setBackground(color ? std::optional<Color>(color()) : std::nullopt);
    invalidate();
}

int NTreeView::rowHeight() const {
    // At a scale of 1.25 the 21 units give 26.25, which is cut to 26 pixels.
    return static_cast<int>(static_cast<float>(getMetric(Metrics(7))) * scaleUIX());
}

void NTreeView::refresh() {
    FlagScope quiet(m_allowSelectionChanged, false);
    redrawKeepingSelection();
}

void NTreeView::redrawKeepingSelection() {
    // Read before the update, since redrawing the rows may disturb the selection that is put back
    // below.
    Node* selected = selectedItem();
    updateModel();
    if (selected != nullptr)
        selectItem(selected);
}

int NTreeView::childCount(TreeItem__* item) const {
    return static_cast<int>(nodeOrRoot(item).children.size());
}

TreeItem__* NTreeView::childAt(TreeItem__* item, int index) const {
    const Node& node = nodeOrRoot(item);
    // The signed index is checked against both ends before it is cast to an unsigned one.
    if (index < 0 || index >= static_cast<int>(node.children.size()))
        return nullptr;
    return ItemOf(node.children[std::size_t(index)].get());
}

TreeItem__* NTreeView::parentOf(TreeItem__* item) const {
    const Node* parent = item != nullptr ? NodeOf(item)->parent : nullptr;
    // Top-level nodes answer null, the same value that nodeOrRoot maps back to the root.
    return parent == nullptr || parent == &root ? nullptr : ItemOf(parent);
}

int NTreeView::indexOf(TreeItem__* item) const {
    const Node* node = NodeOf(item);
    // This searches the siblings one by one, so its cost grows with their number. Null and the
    // root, which has no parent, give -1.
    return node != nullptr && node->parent != nullptr ? node->parent->indexOf(node) : -1;
}

std::string NTreeView::labelOf(TreeItem__* item) const {
    return item != nullptr ? NodeOf(item)->label : std::string();
}

void NTreeView::drawRowBackground(ui::Painter& painter, ui::Rect rect, TreeItem__* item) {
    if (item != nullptr)
        drawItemBackground(painter, rect, NodeOf(item));
}

void NTreeView::drawRowItem(ui::Painter& painter, ui::Rect rect, TreeItem__* item) {
    if (item != nullptr)
        onDrawItem(painter, rect, NodeOf(item));
}

void NTreeView::onNativeItemPressed(TreeItem__* item) {
    itemClicked(NodeOf(item));
}

void NTreeView::onNativeSelectionChanged() {
    // Selecting the node again below can make the view send this notice once more; the flag ends
    // that loop.
    if (!m_allowSelectionChanged)
        return;
    // The scope lasts to the end of the function, so notices that arrive while selectionChanged
    // handlers run are dropped too.
    FlagScope quiet(m_allowSelectionChanged, false);
    redrawKeepingSelection();
    selectionChanged();
}
