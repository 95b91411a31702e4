#pragma once

#include "ui_dialogs/trees/TreeNode.h"

#include <string>

namespace kvtest {

// A tree as "label(child,child(...))" in child order; with icons, each label is followed by
// ":icon" (an empty label stands alone).
inline std::string TreeShape(const TreeNode<NodeData>& node, bool icons = false) {
    std::string out = node.label;
    if (icons && !node.label.empty())
        out += ":" + std::to_string(node.data.icon);
    if (node.children.empty())
        return out;
    out += "(";
    for (std::size_t i = 0; i < node.children.size(); ++i)
        out += (i ? "," : "") + TreeShape(*node.children[i], icons);
    return out + ")";
}

} // namespace kvtest
