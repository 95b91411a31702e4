/*
 * Turns an element tree into tree nodes with an explicit stack, in document order. Each stack
 * entry pairs an element with the node that receives it, so an element without a label can pass
 * its own receiver on to its children.
 */
#include "ui_dialogs/trees/TreeLoading.h"

#include "core/text/StringUtils.h"
#include "core/xml/XmlElement.h"

#include <utility>
#include <vector>

namespace {

// These indexes must match the order in which the NTreeView constructor adds its stock icons.
constexpr int kFolderIcon = 0;
constexpr int kDocumentIcon = 1;

NodeData NewNodeData(int icon) {
    NodeData data;
    data.icon = icon;
    return data;
}

} // namespace

bool LabelPassesFilter(const std::string& label, const std::string& filter) {
    // Both texts go through the same conversion, and a match anywhere in the label counts.
    return filter.empty() || to_iansi(label).find(to_iansi(filter)) != std::string::npos;
}

int LoadTreeElement(TreeNode<NodeData>& parent, const XmlElement& element,
                    const std::string& attribute, const std::string& filter,
                    const std::function<void(TreeNode<NodeData>&)>& expand) {
    using Step = std::pair<TreeNode<NodeData>*, const XmlElement*>;
    std::vector<Step> pending{{&parent, &element}};
    int leaves = 0;
    while (!pending.empty()) {
        // Copies the entry, so it outlives the pop and can be redirected to a new folder below.
        auto [into, current] = pending.back();
        pending.pop_back();
        if (expand)
            expand(*into);
        std::string label = current->attribute(attribute);
        if (!label.empty() && current->m_children.empty()) {
            if (LabelPassesFilter(label, filter)) {
                into->addItem(std::move(label), NewNodeData(kDocumentIcon));
                ++leaves;
            }
            continue;
        }
        // The children go into the new folder; without a label, into stays the node this element
        // was meant for.
        if (!label.empty())
            into = into->addItem(std::move(label), NewNodeData(kFolderIcon));
        // Reversed onto the stack, so that the children are taken in document order.
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it)
            pending.emplace_back(into, it->get());
    }
    return leaves;
}
