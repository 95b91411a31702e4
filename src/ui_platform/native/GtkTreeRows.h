#pragma once

#include "ui/platform/TreeViewBackend.h"

#include <gtk/gtk.h>

#include <unordered_map>
#include <vector>

namespace ui {

// What the views of a tree store have been told of the model's tree: the children of every
// item, in order, as announced. The model changes its nodes without telling the store; this
// record lets the store announce the items added since (so the views keep their expanded
// rows, selection and scroll position) and find the rows of items being removed. Main thread
// only.
class TreeRowRecord {
public:
    // The model's whole tree, as the views read it after the model was set on them.
    void reset(const TreeViewModel& model);
    void clear() { m_children.clear(); }
    // Announces every item of the model that the record lacks to the store's views, in tree
    // order, with the expanders of items that got their first children. False, with nothing
    // announced, when an item of the record is no longer where it was among its parent's
    // children: items were taken out unannounced, and the views must read the rows afresh.
    bool announceAdded(GtkTreeModel* store, const TreeViewModel& model);
    // The item is about to leave the model: its subtree leaves the record, and its row's path
    // as the views know it is kept for removed(). Nothing for an item the views never had.
    void removing(TreeItem__* item, const TreeViewModel& model);
    // The item of the last removing() has left the model: its row is deleted from the store's
    // views, and the parent's expander goes when that was its last child.
    void removed(GtkTreeModel* store, TreeItem__* parent);

private:
    // The row indexes of the item as announced; false when the views do not have it.
    bool rowOf(TreeItem__* item, const TreeViewModel& model, std::vector<int>& indexes) const;
    // Whether the recorded children of the item, and of each of them, are still among the
    // model's children in their order.
    bool keepsOrder(TreeItem__* parent, const TreeViewModel& model) const;
    void announceBelow(GtkTreeModel* store, const TreeViewModel& model, TreeItem__* parent);
    void forgetBelow(TreeItem__* item);

    // Null stands for the root.
    std::unordered_map<TreeItem__*, std::vector<TreeItem__*>> m_children;
    // The row of the item being removed; empty when the views do not have it.
    std::vector<int> m_removing;
};

} // namespace ui
