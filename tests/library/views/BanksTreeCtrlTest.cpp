/*
 * Gives libraries to a BanksTreeCtrl that runs on fake views, then checks the labels, the
 * selection and the library behind each node. Outline flattens the nodes into indented text for
 * comparison, and LibraryOf leads from a node back to its library. The tests own the libraries and
 * pass the tree plain pointers.
 */
#include "library/views/BanksTreeCtrl.h"
#include "../FakeLibraryDevice.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "support/ui/FakePainting.h"
#include "support/ui/FakeTreeView.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/edits/ViewAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kvtest {
namespace {

// The tree's nodes below its root, depth first, as "label" with two spaces of indent per level.
void Outline(const NTreeView::Node& node, const std::string& indent,
             std::vector<std::string>& out) {
    for (const auto& child : node.children) {
        out.push_back(indent + child->label);
        Outline(*child, indent + "  ", out);
    }
}

class BanksTree : public testing::Test {
protected:
    std::vector<std::string> outline() const {
        std::vector<std::string> out;
        Outline(tree.root, "", out);
        return out;
    }
    FakeTreeView& fake() const { return FakeViewOf<FakeTreeView>(tree); }
    // The node's data must hold the void* alternative, or std::get throws. A null node, as when
    // nothing is selected, gives null.
    static Library* LibraryOf(const NTreeView::Node* node) {
        return node ? static_cast<Library*>(std::get<void*>(node->data.data)) : nullptr;
    }
    std::unique_ptr<Library> Folder(const std::vector<std::string>& names) {
        auto folder = std::make_unique<LibraryFolder>(&device, "Banks");
        // Banks are numbered by position in the list: three names get 0x0100, 0x0101 and 0x0102.
        uint16_t bank = 0x0100;
        for (const std::string& name : names) {
            auto group = std::make_unique<BankPatchGroup>(&device, bank++);
            group->setName(name);
            folder->addChild(std::move(group));
        }
        return folder;
    }

    // Members are built in this order and destroyed in reverse, so the window exists before the
    // tree that is placed in it and outlives it.
    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    FakeLibraryDevice device;
    BanksTreeCtrl tree{window};
};

TEST_F(BanksTree, ASingleTypeGroupIsOneSelectedNode) {
    TypePatchGroup sounds(&device, "Sounds", 7);
    tree.setLibrary(&sounds);
    EXPECT_EQ(outline(), std::vector<std::string>{"Sounds"});
    EXPECT_EQ(LibraryOf(tree.selectedItem()), &sounds);
    EXPECT_EQ(tree.library(), &sounds);
}

TEST_F(BanksTree, AFolderShowsItsGroupsInOrderSelectedAndExpanded) {
    // The names are out of alphabetical order on purpose of the check: a tree that sorted its
    // nodes would fail.
    auto folder = Folder({"Zeta", "Alpha", "Mid"});
    tree.setLibrary(folder.get());
    EXPECT_EQ(outline(), (std::vector<std::string>{"Banks", "  Zeta", "  Alpha", "  Mid"}));
    EXPECT_EQ(LibraryOf(tree.selectedItem()), folder.get());
    const NTreeView::Node& top = *tree.root.children.front();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(LibraryOf(top.children[i].get()), folder->children()[i].get());
    // Must stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(fake().expansions.empty());
    EXPECT_TRUE(fake().expansions.back().second) << "every node below is expanded";
}

TEST_F(BanksTree, ANullLibraryEmptiesTheTreeAndANewOneLeavesNoLeftovers) {
    auto first = Folder({"One", "Two"});
    tree.setLibrary(first.get());
    tree.setLibrary(nullptr);
    EXPECT_TRUE(outline().empty());
    EXPECT_EQ(tree.library(), nullptr);
    EXPECT_EQ(tree.selectedItem(), nullptr);
    // The first folder is freed while the tree lives on, so after setLibrary(nullptr) no node may
    // still be used to reach it.
    first.reset();

    auto second = Folder({"Three"});
    tree.setLibrary(second.get());
    EXPECT_EQ(outline(), (std::vector<std::string>{"Banks", "  Three"}));
    EXPECT_EQ(LibraryOf(tree.selectedItem()), second.get());
}

} // namespace
} // namespace kvtest
