/*
 * Checks the tree node itself and the check state rules built on it. The first tests cover adding
 * by path, removing, walking and freeing nodes. The rest cover how a folder's state follows from
 * its children and how a toggle spreads down to the subtree and up to the root. States appear as
 * numbers in the expectations: 1 is checked, 0 unchecked and -1 partly checked.
 */
#include "ui_dialogs/trees/TreeNode.h"
#include "ui_dialogs/trees/CheckStates.h"

#include "ui_dialogs/trees/TreeShape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Node = TreeNode<NodeData>;

std::string Shape(const Node& node) {
    return kvtest::TreeShape(node);
}

// Components are matched with case, so "b" becomes a folder beside "B", while the second "A", "B"
// finds the existing pair. The leaf is never matched, which is why x appears twice under B.
TEST(TreeNode, AddPathReusesTheFirstChildOfEachComponentExactlyAndAlwaysAddsTheLeaf) {
    Node root;
    NodeData data;
    data.icon = 7;
    std::vector<std::string> path{"A", "B"};
    Node* first = root.addPath(path, "x", data);
    // The call uses up the vector it is given, so it has to be filled again before each further
    // call.
    EXPECT_TRUE(path.empty());
    path = {"A", "b"};
    root.addPath(path, "y", data);
    path = {"A", "B"};
    Node* second = root.addPath(path, "x", data);
    EXPECT_NE(first, second);
    EXPECT_EQ(Shape(root), "(A(B(x,x),b(y)))");
    EXPECT_EQ(first->parent->parent->parent, &root);
    // Folders created on the way get the leaf's data as well.
    EXPECT_EQ(root.findChild("A")->data.icon, 7);
    EXPECT_EQ(root.findChild("a"), nullptr);
}

TEST(TreeNode, RemovingAChildHandsItOverDetachedAndAnIndexOutsideGivesNothing) {
    Node root;
    root.addItem("a", {});
    Node* b = root.addItem("b", {});
    EXPECT_EQ(root.indexOf(b), 1);
    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(root.removeChild(2), nullptr);
    EXPECT_EQ(root.removeChild(-1), nullptr);
    std::unique_ptr<Node> taken = root.removeChild(1);
    ASSERT_EQ(taken.get(), b);
    EXPECT_EQ(taken->parent, nullptr);
    EXPECT_EQ(root.indexOf(b), -1);
    EXPECT_EQ(Shape(root), "(a)");
}

// At this depth one stack frame per level could exhaust the stack, so walking, toggling and
// freeing must each use a loop.
TEST(TreeNode, AVeryDeepTreeIsWalkedInPreOrderAndFreedWithoutRecursion) {
    constexpr int kDepth = 200000;
    auto root = std::make_unique<Node>();
    Node* at = root.get();
    for (int i = 0; i < kDepth; ++i)
        at = at->addItem("n", {});
    root->addItem("last", {});
    int visited = 0;
    std::string order;
    ForEachNode(*root, [&](Node& node) {
        ++visited;
        if (node.label == "last" || &node == root.get())
            order += node.label.empty() ? "root " : node.label + " ";
    });
    // The chain of kDepth nodes, plus the root and "last".
    EXPECT_EQ(visited, kDepth + 2);
    EXPECT_EQ(order, "root last ");
    // The whole chain becomes checked while "last" stays unchecked, which makes the root partly
    // checked.
    ToggleCheck(*root->children.front(), true);
    EXPECT_EQ(at->data.state, CheckBoxChecked);
    EXPECT_EQ(root->data.state, CheckBoxPartly);
    // Frees the tree inside the test body, so that a destructor which recursed would fail here.
    root.reset();
}

struct ChildrenCase {
    std::vector<int> children;
    int expected;
};

class StateFromChildrenTest : public testing::TestWithParam<ChildrenCase> {};

TEST_P(StateFromChildrenTest, AFolderIsCheckedWhenAllAreUncheckedWhenNoneElsePartly) {
    Node folder;
    // 5 is none of the three states, so it can only come back if the function returns the node's
    // own state.
    folder.data.state = 5;
    for (int state : GetParam().children)
        folder.addItem("c", {})->data.state = state;
    EXPECT_EQ(StateFromChildren(folder), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StateFromChildrenTest,
                         testing::Values(ChildrenCase{{1}, 1}, ChildrenCase{{1, 1, 1}, 1},
                                         ChildrenCase{{0}, 0}, ChildrenCase{{0, 0}, 0},
                                         ChildrenCase{{1, 0}, -1}, ChildrenCase{{-1}, -1},
                                         ChildrenCase{{0, -1}, -1}, ChildrenCase{{1, -1}, -1},
                                         // Without children a node keeps its own state.
                                         ChildrenCase{{}, 5}));

// root
//   F (a, b, G (c, d))
//   H (e)
class CheckPropagationTest : public testing::Test {
protected:
    // The raw pointers stay valid because each parent owns its children through unique_ptr, and
    // the root lives as long as the fixture.
    CheckPropagationTest() {
        f = root.addItem("F", {});
        a = f->addItem("a", {});
        b = f->addItem("b", {});
        g = f->addItem("G", {});
        c = g->addItem("c", {});
        d = g->addItem("d", {});
        h = root.addItem("H", {});
        e = h->addItem("e", {});
    }
    std::string states() const {
        std::string out;
        // The list type is spelled out because &root is a pointer to const here and the others are
        // not, so it could not be deduced. Each number is followed by a space, the last one too,
        // and the expected strings end the same way.
        for (const Node* n : std::initializer_list<const Node*>{&root, f, a, b, g, c, d, h, e})
            out += std::to_string(n->data.state) + " ";
        return out;
    }

    Node root;
    Node *f, *a, *b, *g, *c, *d, *h, *e;
};

TEST_F(CheckPropagationTest, ClickingAFolderSetsItsSubtreeAndRecomputesEveryAncestorToTheRoot) {
    ToggleCheck(*g, true);
    // root F a b G c d H e
    EXPECT_EQ(states(), "-1 -1 0 0 1 1 1 0 0 ");
    ToggleCheck(*a, true);
    ToggleCheck(*b, true);
    EXPECT_EQ(states(), "-1 1 1 1 1 1 1 0 0 ");
    ToggleCheck(*h, true);
    EXPECT_EQ(states(), "1 1 1 1 1 1 1 1 1 ");
    ToggleCheck(*g, true);
    // Only c and d lose their checks. F still has a and b checked, so it falls back to partly, and
    // so does the root.
    EXPECT_EQ(states(), "-1 -1 1 1 0 0 0 1 1 ");
    ToggleCheck(*a, true);
    ToggleCheck(*b, true);
    EXPECT_EQ(states(), "-1 0 0 0 0 0 0 1 1 ");
}

TEST_F(CheckPropagationTest, APartlyCheckedNodeBecomesCheckedNeverStaysPartly) {
    ToggleCheck(*c, true);
    ASSERT_EQ(g->data.state, CheckBoxPartly);
    ToggleCheck(*g, true);
    EXPECT_EQ(g->data.state, CheckBoxChecked);
    EXPECT_EQ(d->data.state, CheckBoxChecked);
}

TEST_F(CheckPropagationTest, WithoutPropagationOnlyTheNodeToggles) {
    // Partly turns into checked first and only then into unchecked. F and the root stay 0 since
    // nothing is recomputed.
    g->data.state = CheckBoxPartly;
    ToggleCheck(*g, false);
    EXPECT_EQ(states(), "0 0 0 0 1 0 0 0 0 ");
    ToggleCheck(*g, false);
    EXPECT_EQ(states(), "0 0 0 0 0 0 0 0 0 ");
}

TEST_F(CheckPropagationTest, SettingLeafStatesLeavesFoldersAsTheyWere) {
    // Folders keep 0 even when all their leaves are set, so they no longer match their children
    // after this call.
    SetLeafStates(root, true);
    EXPECT_EQ(states(), "0 0 1 1 0 1 1 0 1 ");
    SetLeafStates(*g, false);
    EXPECT_EQ(states(), "0 0 1 1 0 0 0 0 1 ");
}

} // namespace
