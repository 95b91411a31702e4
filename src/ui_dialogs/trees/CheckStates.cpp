/*
 * Keeps tri-state marks consistent by writing a change downward first and then folding it upward,
 * one level at a time. Each level reads only the stored states of its direct children, so these
 * must be final before an ancestor is computed.
 */
#include "ui_dialogs/trees/CheckStates.h"

int StateFromChildren(const TreeNode<NodeData>& node) {
    // Without this exit a childless node would come out checked, since 0 checked equals 0
    // children.
    if (node.children.empty())
        return node.data.state;
    std::size_t checked = 0;
    std::size_t partly = 0;
    for (const auto& child : node.children) {
        if (child->data.state == CheckBoxChecked)
            ++checked;
        else if (child->data.state == CheckBoxPartly)
            ++partly;
    }
    if (checked == node.children.size())
        return CheckBoxChecked;
    // One partly checked child is enough: with counts of 0 checked and 1 partly, the node is
    // partly checked.
    return checked == 0 && partly == 0 ? CheckBoxUnchecked : CheckBoxPartly;
}

void RecomputeAncestors(TreeNode<NodeData>& node) {
    for (TreeNode<NodeData>* up = node.parent; up != nullptr; up = up->parent)
        up->data.state = StateFromChildren(*up);
}

void ToggleCheck(TreeNode<NodeData>& node, bool propagate) {
    const int state = node.data.state == CheckBoxChecked ? CheckBoxUnchecked : CheckBoxChecked;
    if (!propagate) {
        node.data.state = state;
        return;
    }
    ForEachNode(node, [state](TreeNode<NodeData>& each) { each.data.state = state; });
    RecomputeAncestors(node);
}

void SetLeafStates(TreeNode<NodeData>& node, bool checked) {
    ForEachNode(node, [checked](TreeNode<NodeData>& each) {
        if (each.children.empty())
            each.data.state = checked ? CheckBoxChecked : CheckBoxUnchecked;
    });
}
