#pragma once

#include "core/values/Variant.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The check state of a tree node: partly checked means some but not all children are checked.
enum CheckBoxState : int { CheckBoxPartly = -1, CheckBoxUnchecked = 0, CheckBoxChecked = 1 };

// What a tree view node carries besides its label.
struct NodeData {
    // Index into the view's icon list; -1 (or any index without an image) shows no icon.
    int icon = -1;
    // The owner's payload.
    Variant data;
    // A check box on this node also in a tree without check mode.
    bool checkable = false;
    // A CheckBoxState.
    int state = CheckBoxUnchecked;
};

// One node of a tree: a label, a copy of the data, and owned children in insertion order. Deep
// trees are safe: the destructor and every walk here iterate instead of recursing.
template <class T>
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(std::string label_, T data_) : label(std::move(label_)), data(std::move(data_)) {}
    ~TreeNode() { clear(); }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // A new last child with the label and a copy of the data.
    TreeNode* addItem(std::string itemLabel, const T& itemData) {
        auto child = std::make_unique<TreeNode>(std::move(itemLabel), itemData);
        child->parent = this;
        children.push_back(std::move(child));
        return children.back().get();
    }

    // Walks down one component at a time (consumed from the front), reusing the first child of
    // that label or adding one with a copy of the data, then always adds a new leaf of the label.
    TreeNode* addPath(std::vector<std::string>& path, std::string leafLabel, const T& leafData) {
        TreeNode* node = this;
        for (std::string& component : path) {
            TreeNode* next = node->findChild(component);
            node = next != nullptr ? next : node->addItem(std::move(component), leafData);
        }
        path.clear();
        return node->addItem(std::move(leafLabel), leafData);
    }

    // The first child whose label equals the text exactly; null when none does.
    TreeNode* findChild(const std::string& text) const {
        for (const auto& child : children)
            if (child->label == text)
                return child.get();
        return nullptr;
    }

    // The child's position among the children; -1 when it is not one of them.
    int indexOf(const TreeNode* child) const {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == child)
                return static_cast<int>(i);
        return -1;
    }

    // Takes child i out of the tree and hands it over; null for an index outside the children.
    std::unique_ptr<TreeNode> removeChild(int index) {
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        std::unique_ptr<TreeNode> child = std::move(children[std::size_t(index)]);
        children.erase(children.begin() + index);
        child->parent = nullptr;
        return child;
    }

    // Deletes every descendant, the deepest first, without recursion.
    void clear() {
        std::vector<std::unique_ptr<TreeNode>> pending = std::move(children);
        children.clear();
        while (!pending.empty()) {
            std::unique_ptr<TreeNode> node = std::move(pending.back());
            pending.pop_back();
            for (auto& child : node->children)
                pending.push_back(std::move(child));
            node->children.clear();
        }
    }

    bool hasChildren() const { return !children.empty(); }

    std::string label;
    T data{};
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
};

// Visits the node and every descendant, each node before its children and the children in
// order, without recursion. The visitor must not add or remove nodes.
template <class T, class Visit>
void ForEachNode(TreeNode<T>& node, Visit visit) {
    std::vector<TreeNode<T>*> pending{&node};
    while (!pending.empty()) {
        TreeNode<T>* current = pending.back();
        pending.pop_back();
        visit(*current);
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it)
            pending.push_back(it->get());
    }
}
