/*
 * Mirrors a library tree as rows of a tree view. setLibrary removes the old rows, builds the new
 * ones recursively through addToTree, and reloads the view before selecting and expanding. Nodes
 * hold raw library pointers, so the library must outlive its rows.
 */
#include "library/views/BanksTreeCtrl.h"

#include "library/tree/Library.h"

BanksTreeCtrl::BanksTreeCtrl(ui::Window& window) : NTreeView(window, false) {}

BanksTreeCtrl::~BanksTreeCtrl() = default;

void BanksTreeCtrl::setLibrary(Library* library) {
    // The rows go first, so that the native view never reaches a freed node.
    while (!root.children.empty())
        deleteItem(root.children.back().get());
    m_library = library;
    if (library != nullptr) {
        Node* node = addToTree(&root, library);
        reloadModel();
        selectItem(node);
    } else {
        reloadModel();
    }
    expand();
}

BanksTreeCtrl::Node* BanksTreeCtrl::addToTree(Node* parent, Library* library) {
    NodeData data;
    data.icon = 0;
    data.data = static_cast<void*>(library);
    Node* node = parent->addItem(library->name(), data);
    for (const auto& child : library->children())
        addToTree(node, child.get());
    return node;
}
