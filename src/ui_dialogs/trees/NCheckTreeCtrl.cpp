/*
 * Gives the leaves of a check tree fixed numbers by keeping a pointer to each node as it is added.
 * The pointers survive later additions because a parent's child list moves only the owning
 * pointers, not the nodes.
 */
#include "ui_dialogs/trees/NCheckTreeCtrl.h"

#include "core/text/StringUtils.h"
#include "ui_dialogs/trees/CheckStates.h"

NCheckTreeCtrl::NCheckTreeCtrl(ui::Window& window) : NTreeView(window, true) {}

void NCheckTreeCtrl::add(const std::string& path, const std::string& label) {
    qv::vector<std::string> components;
    vx<char>::for_each_token_impl(
        path, [](char c) { return c == '|'; }, components);
    NodeData data;
    data.icon = 0;
    m_leaves.push_back(root.addPath(components, label, data));
}

bool NCheckTreeCtrl::checked(std::size_t i) const {
    return m_leaves.at(i)->data.state == CheckBoxChecked;
}

void NCheckTreeCtrl::setChecked(std::size_t i, bool checked) {
    Node* node = m_leaves.at(i);
    node->data.state = checked ? CheckBoxChecked : CheckBoxUnchecked;
    // The ancestors read the leaf's stored state, so this has to follow the assignment.
    RecomputeAncestors(*node);
    updateModel();
}
