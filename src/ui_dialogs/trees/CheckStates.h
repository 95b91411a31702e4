#pragma once

#include "ui_dialogs/trees/TreeNode.h"

// The tri-state check rules of a tree, on plain nodes.

// The state a node with children takes from them: checked when every child is checked,
// unchecked when none is checked or partly checked, partly checked otherwise. A node without
// children keeps its own state.
int StateFromChildren(const TreeNode<NodeData>& node);
// Recomputes every ancestor of the node from its children, from the parent up to the root.
void RecomputeAncestors(TreeNode<NodeData>& node);
// A click's toggle: checked becomes unchecked, anything else checked. With propagate, every
// descendant takes the new state and the ancestors are recomputed.
void ToggleCheck(TreeNode<NodeData>& node, bool propagate);
// Every node without children below (and including) the node becomes checked or unchecked;
// nodes with children keep their states.
void SetLeafStates(TreeNode<NodeData>& node, bool checked);
