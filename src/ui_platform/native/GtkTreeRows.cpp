/*
 * Keeps a copy of the tree's shape as the GTK views know it and turns differences from the model
 * into row signals. After a reset, additions are found by walking record and model side by side,
 * first to check that the recorded order still holds, then to announce. A removal takes two calls
 * around the model's own change: removing() saves the row's indexes while the item can still be
 * asked for its parent, and removed() sends the signal once it is gone.
 */
#include "ui_platform/native/GtkTreeRows.h"

#include "ui_platform/native/GtkTreeStore.h"

#include <algorithm>

namespace ui {
namespace {

std::vector<TreeItem__*> ChildrenOf(const TreeViewModel& model, TreeItem__* item) {
    std::vector<TreeItem__*> list;
    const int count = model.childCount(item);
    for (int i = 0; i < count; ++i)
        if (TreeItem__* child = model.childAt(item, i))
            list.push_back(child);
    return list;
}

// Whether every entry of part is in whole, in the same order.
bool IsInOrder(const std::vector<TreeItem__*>& part, const std::vector<TreeItem__*>& whole) {
    // With part {A, C} and whole {A, B, C}, k goes 1, 1, 2 and the answer is true; with whole {C,
    // A} it stops at 1 and the answer is false.
    std::size_t k = 0;
    for (TreeItem__* item : whole)
        if (k < part.size() && part[k] == item)
            ++k;
    return k == part.size();
}

// Makes the views ask again whether the item has children. The root has no row, so null is
// ignored.
void ToggleExpander(GtkTreeModel* store, TreeItem__* item) {
    GtkTreeIter iter;
    if (item == nullptr || !TreeStoreIter(store, item, &iter))
        return;
    GtkTreePath* path = TreeStorePath(store, item);
    gtk_tree_model_row_has_child_toggled(store, path, &iter);
    gtk_tree_path_free(path);
}

} // namespace

// Walks the tree with an explicit stack. The visiting order does not matter, and an item without
// children still gets an empty entry.
void TreeRowRecord::reset(const TreeViewModel& model) {
    m_children.clear();
    m_removing.clear();
    std::vector<TreeItem__*> pending{nullptr};
    while (!pending.empty()) {
        TreeItem__* item = pending.back();
        pending.pop_back();
        std::vector<TreeItem__*> children = ChildrenOf(model, item);
        pending.insert(pending.end(), children.begin(), children.end());
        m_children[item] = std::move(children);
    }
}

bool TreeRowRecord::keepsOrder(TreeItem__* parent, const TreeViewModel& model) const {
    const auto known = m_children.find(parent);
    if (known == m_children.end())
        return true;
    // Only items found among the model's children are followed further: the others may be
    // gone, and are never asked anything.
    if (!IsInOrder(known->second, ChildrenOf(model, parent)))
        return false;
    return std::all_of(known->second.begin(), known->second.end(),
                       [&](TreeItem__* child) { return keepsOrder(child, model); });
}

bool TreeRowRecord::announceAdded(GtkTreeModel* store, const TreeViewModel& model) {
    // The whole tree is checked before the first signal, since a mismatch found halfway would
    // leave the views partly updated.
    if (!keepsOrder(nullptr, model))
        return false;
    announceBelow(store, model, nullptr);
    return true;
}

void TreeRowRecord::announceBelow(GtkTreeModel* store, const TreeViewModel& model,
                                  TreeItem__* parent) {
    const std::vector<TreeItem__*> now = ChildrenOf(model, parent);
    // Copied: announcing lets the views ask the model, and new entries join the record.
    const std::vector<TreeItem__*> known = m_children[parent];
    // k marks the next recorded child not yet met. With known {A, C} and now {A, B, C}, A matches,
    // B is inserted at index 1, and C matches again.
    std::size_t k = 0;
    for (TreeItem__* child : now) {
        if (k < known.size() && known[k] == child) {
            ++k;
            continue;
        }
        // A new item; the children below it are announced after it. Every item before it is
        // announced already, so its row is where the model has it.
        forgetBelow(child);
        m_children[child];
        GtkTreeIter iter;
        if (!TreeStoreIter(store, child, &iter))
            continue;
        GtkTreePath* path = TreeStorePath(store, child);
        gtk_tree_model_row_inserted(store, path, &iter);
        gtk_tree_path_free(path);
    }
    // Stored before the recursion below.
    m_children[parent] = now;
    if (known.empty() && !now.empty())
        ToggleExpander(store, parent);
    // Known children are visited too, because an addition can lie at any depth below them.
    for (TreeItem__* child : now)
        announceBelow(store, model, child);
}

// Climbs through the model's parents but takes each position from the record, so additions not yet
// announced do not shift the result. The second child of the first top-level item collects 1, then
// 0, and is reversed to {0, 1}.
bool TreeRowRecord::rowOf(TreeItem__* item, const TreeViewModel& model,
                          std::vector<int>& indexes) const {
    indexes.clear();
    for (TreeItem__* at = item; at != nullptr;) {
        TreeItem__* parent = model.parentOf(at);
        const auto known = m_children.find(parent);
        if (known == m_children.end())
            return false;
        const auto it = std::find(known->second.begin(), known->second.end(), at);
        if (it == known->second.end())
            return false;
        indexes.push_back(int(it - known->second.begin()));
        at = parent;
    }
    std::reverse(indexes.begin(), indexes.end());
    return true;
}

// Must run while the model still knows the item's parent. Nothing should be announced between this
// call and removed(), as the saved indexes are not adjusted.
void TreeRowRecord::removing(TreeItem__* item, const TreeViewModel& model) {
    if (!rowOf(item, model, m_removing)) {
        // A failed rowOf can leave some indexes behind, which removed() would take for a row.
        m_removing.clear();
        return;
    }
    auto& siblings = m_children[model.parentOf(item)];
    siblings.erase(siblings.begin() + m_removing.back());
    forgetBelow(item);
}

void TreeRowRecord::removed(GtkTreeModel* store, TreeItem__* parent) {
    if (m_removing.empty())
        return;
    // The path comes from the saved indexes because the item can no longer be located in the
    // model.
    GtkTreePath* path = gtk_tree_path_new();
    for (int index : m_removing)
        gtk_tree_path_append_index(path, index);
    // Emptied before the signal, so that a handler calling back in finds no removal pending.
    m_removing.clear();
    gtk_tree_model_row_deleted(store, path);
    gtk_tree_path_free(path);
    const auto known = m_children.find(parent);
    if (parent != nullptr && known != m_children.end() && known->second.empty())
        ToggleExpander(store, parent);
}

void TreeRowRecord::forgetBelow(TreeItem__* item) {
    const auto known = m_children.find(item);
    if (known == m_children.end())
        return;
    // The list is moved out first, since erasing the entry destroys it while the recursion still
    // needs the children.
    const std::vector<TreeItem__*> children = std::move(known->second);
    m_children.erase(known);
    for (TreeItem__* child : children)
        forgetBelow(child);
}

} // namespace ui
