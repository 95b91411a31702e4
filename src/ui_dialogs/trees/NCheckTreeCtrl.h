#pragma once

#include "ui_dialogs/trees/NTreeView.h"

#include <cstddef>
#include <string>
#include <vector>

// A tree in check mode filled from "|"-separated paths: each path's components become folder
// nodes, shared by paths that begin alike, and each add makes one leaf. Leaves are numbered in
// the order of adding. Main thread only.
class NCheckTreeCtrl : public NTreeView {
public:
    explicit NCheckTreeCtrl(ui::Window& window);

    // Adds the leaf below the path's folders (empty components between separators included; an
    // empty path puts it directly under the root). Unchecked, folder icon, not checkable.
    void add(const std::string& path, const std::string& label);
    // Leaf i is checked (partly checked is not). i must be below the number of leaves.
    bool checked(std::size_t i) const;
    // Checks or unchecks leaf i, recomputes its ancestors and refreshes the model; the leaf's
    // own children keep their states. i must be below the number of leaves.
    void setChecked(std::size_t i, bool checked);
    std::size_t leafCount() const { return m_leaves.size(); }
    Node* leaf(std::size_t i) const { return m_leaves.at(i); }
    // The leaf numbers stay valid for the control's life: no node is ever taken out.
    void deleteItem(Node*) = delete;

private:
    std::vector<Node*> m_leaves;
};
