/*
 * Covers two ways of filling a tree: adding leaves to a check tree by folder path, and loading
 * nodes from an XML file or a text outline. In a check tree each added leaf gets an index in order
 * of adding, and checking a leaf by that index recomputes the folders above it. The file tests
 * write their input into a scratch folder, load it, and compare the tree's shape, the returned
 * count, the error text and the number of row rebuilds.
 */
#include "ui_dialogs/trees/TreeViewFixture.h"

#include "support/ScratchFolder.h"

#include "ui_dialogs/trees/TreeShape.h"
#include <fstream>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvtest::TestCheckTree;
using kvtest::TestTree;
using Node = NTreeView::Node;

// Children follow their parent's label in parentheses, so a folder with an empty label shows as
// bare parentheses.
std::string Shape(const Node& node) {
    return kvtest::TreeShape(node);
}

using NCheckTreeCtrlTest = kvtest::TreeViewFixture;

TEST_F(NCheckTreeCtrlTest, PathsShareTheirFoldersAndEveryAddMakesOneLeaf) {
    TestCheckTree tree(window);
    EXPECT_TRUE(tree.hasCheckBoxes());
    tree.add("A|B", "x");
    tree.add("A|C", "y");
    tree.add("A|B", "x");
    tree.add("Bank A", "Piano");
    tree.add("", "top");
    // The empty part between the bars becomes a folder with an empty label, so this B is a
    // different folder from the one directly below A. An empty path, as in the add before, puts
    // the leaf right below the root.
    tree.add("A||B", "z");
    EXPECT_EQ(Shape(tree.root), "(A(B(x,x),C(y),(B(z))),Bank A(Piano),top)");
    ASSERT_EQ(tree.leafCount(), 6u);
    // Adding the same path and name twice gives two leaves in one shared folder.
    EXPECT_NE(tree.leaf(0), tree.leaf(2));
    EXPECT_EQ(tree.leaf(0)->parent, tree.leaf(2)->parent);
    EXPECT_EQ(tree.leaf(4)->parent, &tree.root);
    const NodeData& data = tree.leaf(1)->data;
    EXPECT_EQ(data.icon, 0);
    EXPECT_FALSE(data.checkable);
    EXPECT_EQ(data.state, CheckBoxUnchecked);
}

TEST_F(NCheckTreeCtrlTest, SettingALeafRecomputesItsFoldersAndRefreshes) {
    TestCheckTree tree(window);
    tree.add("Only", "a");
    tree.add("Two", "b");
    tree.add("Two", "c");
    tree.reloadModel();
    const int redraws = tree.fake().redraws;
    tree.setChecked(0, true);
    EXPECT_TRUE(tree.checked(0));
    EXPECT_EQ(tree.leaf(0)->parent->data.state, CheckBoxChecked);
    EXPECT_EQ(tree.fake().redraws, redraws + 1);
    tree.setChecked(1, true);
    // One of the two leaves in this folder is checked, so it is partly checked, and so is the root
    // until the last leaf follows.
    EXPECT_EQ(tree.leaf(1)->parent->data.state, CheckBoxPartly);
    EXPECT_EQ(tree.root.data.state, CheckBoxPartly);
    EXPECT_FALSE(tree.checked(2));
    tree.setChecked(2, true);
    EXPECT_EQ(tree.root.data.state, CheckBoxChecked);
    tree.setChecked(0, false);
    EXPECT_EQ(tree.leaf(0)->parent->data.state, CheckBoxUnchecked);
    EXPECT_FALSE(tree.checked(0));
    // Three leaves were added, so 2 is the last index and 3 throws.
    EXPECT_THROW(tree.checked(3), std::out_of_range);
}

TEST_F(NCheckTreeCtrlTest, APartlyCheckedLeafIsNotChecked) {
    TestCheckTree tree(window);
    tree.add("F", "a");
    tree.leaf(0)->addItem("below", {});
    tree.leaf(0)->data.state = CheckBoxPartly;
    EXPECT_FALSE(tree.checked(0));
    tree.setChecked(0, true);
    // The state goes up to the folders but not down to a node hung below the leaf.
    EXPECT_EQ(tree.leaf(0)->children[0]->data.state, CheckBoxUnchecked);
}

class TreeFileTest : public kvtest::TreeViewFixture {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << text;
        return path;
    }
    ScratchFolder folder;
    std::string error;
};

TEST_F(TreeFileTest, AnXmlFileAddsBelowWhatTheTreeHoldsAndRebuildsTheRows) {
    TestTree tree(window);
    tree.root.addItem("old", {});
    const std::string path =
        write("sounds.xml", "<list><g name='Pianos'><s name='Grand Piano'/><s name='Strings'/></g>"
                            "<s name='Upright Piano'/></list>");
    // The filter ignores case and drops Strings. The count of 2 is for the leaves that match; the
    // folder Pianos is kept but not counted.
    EXPECT_EQ(tree.loadFile(path, "name", "pia", &error), 2);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Shape(tree.root), "(old,Pianos(Grand Piano),Upright Piano)");
    EXPECT_EQ(tree.fake().reloads, 1);
}

TEST_F(TreeFileTest, AnOutlineIsReadForTheTxtExtensionInAnyCase) {
    TestTree tree(window);
    const std::string path =
        write("banks.TXT", "[Pianos]\n{\n  Grand\n  [Soft]\n  {\n  Felt\n  }\n}\n"
                           "Strings\n");
    // Grand, Felt and Strings are counted. Names in square brackets become folders with icon 0,
    // the others leaves with icon 1.
    EXPECT_EQ(tree.loadFile(path, "name", "", &error), 3);
    EXPECT_EQ(Shape(tree.root), "(Pianos(Grand,Soft(Felt)),Strings)");
    EXPECT_EQ(tree.root.children[0]->data.icon, 0);
    EXPECT_EQ(tree.root.children[1]->data.icon, 1);
}

TEST_F(TreeFileTest, AFileThatCannotBeReadLeavesTheTreeAsItWasAndSaysWhy) {
    TestTree tree(window);
    tree.root.addItem("old", {});
    for (const std::string name : {"missing.xml", "missing.txt"}) {
        // Cleared for each file, so that the message of the first cannot pass for that of the
        // second.
        error.clear();
        EXPECT_EQ(tree.loadFile(folder / name, "name", "", &error), 0);
        EXPECT_NE(error.find("cannot read"), std::string::npos) << name;
    }
    EXPECT_EQ(Shape(tree.root), "(old)");
    // A failed load must not rebuild the rows, which would lose the user's place for nothing.
    EXPECT_EQ(tree.fake().reloads, 0);
}

TEST_F(TreeFileTest, NestingBeyondTheDepthBoundIsReportedAndTheNodesBeforeItStay) {
    constexpr int kLevels = 400;
    std::string xml;
    std::string outline;
    for (int i = 0; i < kLevels; ++i) {
        xml += "<f name='f'>";
        outline += "[f]\n";
    }
    // The closing tags that follow match the opening ones, so the XML is well formed and its depth
    // alone is what is reported.
    xml += "<s name='leaf'/>";
    for (int i = 0; i < kLevels; ++i)
        xml += "</f>";
    for (const std::string& path : {write("deep.xml", xml), write("deep.txt", outline)}) {
        TestTree tree(window);
        error.clear();
        tree.loadFile(path, "name", "", &error);
        EXPECT_NE(error.find("deep"), std::string::npos) << path << ": " << error;
        EXPECT_FALSE(tree.root.children.empty()) << path;
    }
}

} // namespace
