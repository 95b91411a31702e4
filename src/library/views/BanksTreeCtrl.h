#pragma once

#include "ui_dialogs/trees/NTreeView.h"

class Library;

// The folder tree of a librarian window: one node per library node of the document, each
// labelled with the library's name and carrying a pointer to it. Main thread only.
class BanksTreeCtrl : public NTreeView {
public:
    explicit BanksTreeCtrl(ui::Window& window);
    ~BanksTreeCtrl() override;

    // Refills the tree from the library (null: empty), selects the library's node and expands
    // every node. The library is not owned.
    void setLibrary(Library* library);
    Library* library() const { return m_library; }

    // Adds the library and its subtree below the parent; the library's node.
    Node* addToTree(Node* parent, Library* library);

private:
    Library* m_library = nullptr;
};
