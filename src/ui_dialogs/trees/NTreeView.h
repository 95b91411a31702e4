#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/painting/Image.h"
#include "ui/platform/TreeViewBackend.h"
#include "ui/widgets/NativeViewWidget.h"
#include "ui_dialogs/trees/TreeNode.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class XmlElement;

namespace ui {
class Painter;
}

// A tree of TreeNode<NodeData> items in a native view of one column with fixed-height rows,
// which this class paints: the selection, then the check box or icon and the label of each
// row. In check mode every node has a check box and a click propagates its new state to the
// node's descendants and ancestors. The root node is not shown; its children are the top-level
// rows. Owners that replace nodes call reloadModel, and delete a shown node only through
// deleteItem, so that the native view never reaches a freed node. Main thread only.
class NTreeView : public ui::NativeViewWidget, public ui::TreeViewModel {
public:
    using Node = TreeNode<NodeData>;
    // 0 draws no selection; 1, the default, draws the selected row.
    enum SelectionMode : int { NoSelection = 0, SingleSelection = 1 };

    explicit NTreeView(ui::Window& window, bool checkBoxes = false);
    ~NTreeView() override;

    // The selected row changed: by the user (for every notice of the platform) or by selectItem.
    qv::signal<> selectionChanged;
    // A node's check state, reported by updateNode.
    qv::signal<TreeNode<NodeData>*> stateChanged;

    // The invisible root; its label stays empty, which marks it for navigation.
    Node root;
    // Icon 0 is the stock folder icon, icon 1 the stock document icon. A slot whose image did
    // not load draws no icon.
    std::vector<std::unique_ptr<ui::Image>> icons;
    // Replaces the theme's selection colour when set.
    std::function<Color()> selectionColor;

    bool hasCheckBoxes() const { return m_checkBoxes; }
    void setSelectionMode(SelectionMode mode) { m_selectionMode = mode; }
    SelectionMode selectionMode() const { return m_selectionMode; }
    // Appends the resource image (also when it did not load); its index.
    int addIcon(const std::string& resourceName);
    // Appends the stock icon at 16 pixels; its index.
    int addIcon(ui::Image::Stock stock);

    // Null when no row is selected.
    Node* selectedItem() const;
    bool isItemSelected(const Node* node) const {
        return node != nullptr && node == selectedItem();
    }
    // The node's row becomes the only selected row (nothing for a node without a row); the
    // selection-changed signal follows through the platform's notice.
    void selectItem(Node* node);
    // Reports the check states (updateNode for every top-level node), then shows the nodes as
    // they are: nodes added since get their rows, and every row is repainted.
    void updateModel();
    // After nodes were replaced: forgets every row and rebuilds the rows from the nodes
    // (collapsed, none selected). The check states recorded for nodes still in the tree are
    // kept; those of nodes no longer in it are dropped.
    void reloadModel();
    // Takes the node and its subtree out of the tree and deletes them; its rows go first.
    void deleteItem(Node* node);
    void expand();
    void expandItem(Node* node, bool descendants);
    void collapse();
    // The node of the row at a point of the view; null when there is none.
    Node* itemAt(ui::Point point) const;

    // A press on a node's row: toggles its check (propagated in check mode), refreshes the
    // model and calls onItemClicked.
    void itemClicked(Node* node);
    virtual void onItemClicked(Node* /*node*/) {}
    // Every node without children becomes checked or unchecked; then updateModel.
    void checkAll(bool checked);
    // Emits stateChanged for the node and its descendants (checkable ones, or all in check mode)
    // whose state is unchecked or differs from the one last reported.
    void updateNode(Node* node);

    // A node is selected and its parent is not the root.
    bool canGoUp() const;
    void selectParent();
    // A node is selected and has a child i.
    bool canGoDown(int i) const;
    void selectChild(int i);

    // Adds the tree of an XML file, or of an indented text outline (extension "txt"), below
    // what the tree holds, then reloads the rows. Answers the number of leaves added. A file
    // that cannot be read leaves the tree unchanged; a malformed or too deeply nested one adds
    // what was read before the fault. Either is described in error.
    int loadFile(const std::string& path, const std::string& attribute, const std::string& filter,
                 std::string* error = nullptr);
    // Adds the element's tree below the parent (see LoadTreeElement); the number of leaves.
    int loadXmlElement(Node* parent, const XmlElement& element, const std::string& attribute,
                       const std::string& filter);

    // The selection across the row, in the selection colour (halved alpha without the focus) or
    // the theme's; nothing in check mode, without a selection mode, or for other nodes.
    void drawItemBackground(ui::Painter& painter, ui::Rect rect, Node* node);
    // The check box (check mode or a checkable node) or the icon, then the label.
    virtual void onDrawItem(ui::Painter& painter, ui::Rect rect, Node* node);

    void onRescale() override { refresh(); }
    void updateBackground() override;
    // The height of every row: 21 UI units, truncated.
    int rowHeight() const override;

protected:
    ui::TreeViewBackend& tree() const { return *m_tree; }

private:
    // Repaints the selection in its focused or unfocused colour, without a selection notice.
    void refresh();
    // updateModel, then the selected node selected again.
    void redrawKeepingSelection();
    void reportState(Node& node);

    static Node* NodeOf(TreeItem__* item) { return reinterpret_cast<Node*>(item); }
    static TreeItem__* ItemOf(const Node* node) {
        return reinterpret_cast<TreeItem__*>(const_cast<Node*>(node));
    }
    const Node& nodeOrRoot(TreeItem__* item) const { return item ? *NodeOf(item) : root; }

    // What the native view asks.
    int childCount(TreeItem__* item) const override;
    TreeItem__* childAt(TreeItem__* item, int index) const override;
    TreeItem__* parentOf(TreeItem__* item) const override;
    int indexOf(TreeItem__* item) const override;
    std::string labelOf(TreeItem__* item) const override;
    void drawRowBackground(ui::Painter& painter, ui::Rect rect, TreeItem__* item) override;
    void drawRowItem(ui::Painter& painter, ui::Rect rect, TreeItem__* item) override;
    void onNativeItemPressed(TreeItem__* item) override;
    void onNativeSelectionChanged() override;

    ui::TreeViewBackend* m_tree = nullptr;
    bool m_checkBoxes;
    SelectionMode m_selectionMode = SingleSelection;
    // False while the tree changes the selection itself.
    bool m_allowSelectionChanged = true;
    // The state last reported for each node.
    std::unordered_map<const Node*, int> m_recorded;
};
