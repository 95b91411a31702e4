/*
 * Checks how an XML element tree becomes tree nodes and how the label filter decides. Most loading
 * cases are rows of a table: XML text and a filter go in, and the resulting shape and number of
 * leaves come out. Separate tests cover what the table cannot show, namely the expansion callback,
 * the initial node data and a tree of extreme depth.
 */
#include "ui_dialogs/trees/TreeLoading.h"
#include "core/xml/XmlElement.h"

#include "ui_dialogs/trees/TreeShape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Node = TreeNode<NodeData>;

// Icons are included because they tell the kinds of node apart in the expected strings: folders
// carry 0 and leaves 1. The root has no label, so a loaded tree begins with "(" and an empty one
// gives "".
std::string Shape(const Node& node) {
    return kvtest::TreeShape(node, true);
}

// The leaf count is the function's return value and leaves folders out: "(F:0(a:1))" counts 1, and
// a folder whose leaves were all filtered away counts 0.
struct LoadCase {
    const char* xml;
    const char* filter;
    const char* shape;
    int leaves;
};

class LoadTreeElementTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTreeElementTest, LabelledElementsBecomeFoldersOrFilteredLeaves) {
    XmlElement element;
    ASSERT_TRUE(element.fromString(GetParam().xml));
    Node root;
    EXPECT_EQ(LoadTreeElement(root, element, "name", GetParam().filter, nullptr),
              GetParam().leaves);
    EXPECT_EQ(Shape(root), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadTreeElementTest,
    testing::Values(
        // An element without the attribute adds no node: its children go to the parent.
        LoadCase{"<r><n name='a'/><n name='b'/></r>", "", "(a:1,b:1)", 2},
        LoadCase{"<r name='F'><n name='a'/></r>", "", "(F:0(a:1))", 1},
        LoadCase{"<r><g><n name='a'/></g><n name=''/><n/></r>", "", "(a:1)", 1},
        LoadCase{"<r><f name='F'><g name='G'><n name='a'/></g></f><n name='b'/></r>", "",
                 "(F:0(G:0(a:1)),b:1)", 2},
        // The filter drops leaves, ignoring case, and keeps every folder.
        LoadCase{"<r><n name='Grand Piano'/><n name='Strings'/></r>", "pia", "(Grand Piano:1)", 1},
        LoadCase{"<r><n name='grand piano'/></r>", "PIA", "(grand piano:1)", 1},
        LoadCase{"<r><f name='Pads'><n name='Strings'/></f></r>", "pia", "(Pads:0)", 0},
        // Another attribute than the one named gives no label.
        LoadCase{"<r><n title='a'/></r>", "", "", 0}));

TEST(LoadTreeElement, NewNodesAreUncheckedNotCheckableWithoutDataAndTheParentsAreExpandedFirst) {
    XmlElement element;
    ASSERT_TRUE(element.fromString("<r><f name='F'><n name='a'/></f><n name='b'/></r>"));
    Node root;
    root.addItem("old", {});
    std::vector<std::string> expanded;
    // The callback receives the parent, not the new node. The elements r, f, a and b come in
    // document order, so the parents are root, root, F and root; r asks too although it adds no
    // node.
    LoadTreeElement(root, element, "name", "", [&](Node& node) {
        expanded.push_back(node.label.empty() ? "root" : node.label);
    });
    // Below what the tree held; every element asks for its parent's expansion.
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0]->label, "old");
    EXPECT_EQ(expanded, (std::vector<std::string>{"root", "root", "F", "root"}));
    for (const Node* node : {root.children[1].get(), root.children[1]->children[0].get()}) {
        EXPECT_FALSE(node->data.checkable);
        EXPECT_EQ(node->data.state, CheckBoxUnchecked);
        EXPECT_TRUE(node->data.data.isEmpty());
        // F follows "old" and so has index 1, while a is the first child of F.
        EXPECT_EQ(node->parent->indexOf(node), node == root.children[1].get() ? 1 : 0);
    }
}

// The elements are linked by hand, with tag, attributes and parent pointer, so no parser limits
// the depth. The top element has no name and adds no node, which leaves exactly kDepth nodes below
// the root.
TEST(LoadTreeElement, ATreeFarDeeperThanAnyParsedOneLoadsWithoutRecursion) {
    constexpr int kDepth = 20000;
    auto top = std::make_unique<XmlElement>();
    XmlElement* at = top.get();
    for (int i = 0; i < kDepth; ++i) {
        auto child = std::make_unique<XmlElement>();
        child->m_tag = "n";
        // Only the last element has no children, so it alone counts as a leaf.
        child->parseAttributes(i + 1 == kDepth ? "name='leaf'" : "name='f'");
        child->m_parent = at;
        at->m_children.push_back(std::move(child));
        at = at->m_children.back().get();
    }
    Node root;
    EXPECT_EQ(LoadTreeElement(root, *top, "name", "", nullptr), 1);
    int depth = 0;
    for (const Node* n = &root; !n->children.empty(); n = n->children.front().get())
        ++depth;
    EXPECT_EQ(depth, kDepth);
    // The element tree's own destructor recurses: take it apart from the bottom.
    std::vector<std::unique_ptr<XmlElement>> levels;
    // Each step moves the only child into the list and clears the emptied slot in its parent.
    // Afterwards no element owns another, so each destructor has nothing to descend into.
    for (XmlElement* e = top.get(); !e->m_children.empty();) {
        levels.push_back(std::move(e->m_children.front()));
        e->m_children.clear();
        e = levels.back().get();
    }
    while (!levels.empty())
        levels.pop_back();
}

TEST(LabelPassesFilter, AnEmptyFilterPassesEveryLabelAndCaseIsIgnored) {
    EXPECT_TRUE(LabelPassesFilter("", ""));
    EXPECT_TRUE(LabelPassesFilter("Strings", ""));
    EXPECT_TRUE(LabelPassesFilter("Strings", "RING"));
    // The label must contain the whole filter: "rings" occurs in "Strings", but "rings2" does not.
    EXPECT_FALSE(LabelPassesFilter("Strings", "rings2"));
    EXPECT_FALSE(LabelPassesFilter("", "a"));
}

} // namespace
