/*
 * Tests NTreeView, which keeps a tree of nodes and presents it to a platform tree view through a
 * model, here with a fake view that records redraws, reloads, removals and expansions. A change
 * travels either from the view, as a click or selection, to the nodes and the signals, or from
 * code to the nodes and on to the view. The fixture counts selection notices and collects the
 * labels of nodes whose state is reported, so the tests can tell how often and in what order
 * things happen. Rows must be rebuilt after nodes are added, and the fixture does so before it
 * starts to listen.
 */
#include "ui_dialogs/trees/TreeViewFixture.h"

#include "ui/themes/ColorSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvtest::TestTree;
using Node = NTreeView::Node;

// root: F (a, b), H
class NTreeViewTest : public kvtest::TreeViewFixture {
protected:
    // The node pointers belong to the tree and are valid only while it holds the nodes. The
    // signals are connected last, so that the counters show what the test does and not how the
    // tree was built.
    void fill(NTreeView& tree) {
        f = tree.root.addItem("F", {});
        a = f->addItem("a", {});
        b = f->addItem("b", {});
        h = tree.root.addItem("H", {});
        tree.reloadModel();
        tree.selectionChanged.connect([this] { ++notices; });
        tree.stateChanged.connect([this](Node* node) { reported.push_back(node->label); });
    }
    // Hands over the labels and empties the list, so each expectation sees only the reports since
    // the previous one.
    std::vector<std::string> takeReported() { return std::exchange(reported, {}); }
    static TreeItem__* Item(const Node* node) { return TestTree::Item(node); }

    Node *f = nullptr, *a = nullptr, *b = nullptr, *h = nullptr;
    int notices = 0;
    std::vector<std::string> reported;
};

TEST_F(NTreeViewTest, ANewTreeHasTheStockIconsSelectionModeOneNoRowAndTheControlColour) {
    TestTree tree(window);
    ASSERT_EQ(tree.icons.size(), 2u);
    EXPECT_FALSE(tree.icons[0]->isEmpty());
    EXPECT_FALSE(tree.icons[1]->isEmpty());
    // A file that cannot be found still takes the next index, with an empty icon in its place.
    EXPECT_EQ(tree.addIcon("no such icon.png"), 2);
    EXPECT_TRUE(tree.icons[2]->isEmpty());
    EXPECT_EQ(tree.selectionMode(), NTreeView::SingleSelection);
    EXPECT_FALSE(tree.hasCheckBoxes());
    EXPECT_EQ(tree.selectedItem(), nullptr);
    EXPECT_EQ(tree.fake().background, tree.colorSettings().controlColor());
    EXPECT_EQ(tree.rowHeight(), 21);
}

TEST_F(NTreeViewTest, AClickInCheckModeTogglesAndPropagatesAtThePressBeforeTheRowIsSelected) {
    TestTree tree(window, true);
    fill(tree);
    tree.fake().userClick(Item(a));
    // Each entry names the clicked node and the selection at that moment; "none" proves that the
    // click is handled before the row is selected.
    EXPECT_EQ(tree.clicks, (std::vector<std::string>{"a with none"}));
    EXPECT_EQ(a->data.state, CheckBoxChecked);
    // One of the two children is checked, so the folder is partly checked, and the root with it.
    EXPECT_EQ(f->data.state, CheckBoxPartly);
    EXPECT_EQ(tree.root.data.state, CheckBoxPartly);
    EXPECT_EQ(tree.selectedItem(), a);
    EXPECT_EQ(notices, 1);
    tree.fake().userClick(Item(f));
    EXPECT_EQ(tree.clicks.back(), "F with a");
    // A partly checked folder goes to checked, not to unchecked, and takes its children along.
    EXPECT_EQ(f->data.state, CheckBoxChecked);
    EXPECT_EQ(b->data.state, CheckBoxChecked);
}

TEST_F(NTreeViewTest, AClickWithoutCheckModeTogglesOnlyTheNodeAndStillRefreshes) {
    TestTree tree(window);
    fill(tree);
    const int redraws = tree.fake().redraws;
    // Called directly and not through the view, so no row gets selected and the one redraw comes
    // from the click alone.
    tree.itemClicked(f);
    EXPECT_EQ(f->data.state, CheckBoxChecked);
    EXPECT_EQ(a->data.state, CheckBoxUnchecked);
    EXPECT_EQ(tree.root.data.state, CheckBoxUnchecked);
    EXPECT_EQ(tree.fake().redraws, redraws + 1);
    EXPECT_EQ(tree.clicks, (std::vector<std::string>{"F with none"}));
}

TEST_F(NTreeViewTest, TheUsersSelectionIsReportedForEveryPlatformNoticeAndKept) {
    TestTree tree(window);
    fill(tree);
    const int redraws = tree.fake().redraws;
    // The 2 makes the view send its notice twice for one selection, and both are passed on with a
    // redraw each.
    tree.fake().userSelect(Item(b), 2);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(tree.fake().redraws, redraws + 2);
    EXPECT_EQ(tree.selectedItem(), b);
    EXPECT_TRUE(tree.isItemSelected(b));
    EXPECT_FALSE(tree.isItemSelected(a));
    EXPECT_FALSE(tree.isItemSelected(nullptr));
}

TEST_F(NTreeViewTest, SelectingFromCodeIsReportedOnceAndOnlyWhenTheRowChanges) {
    TestTree tree(window);
    fill(tree);
    tree.selectItem(a);
    EXPECT_EQ(notices, 1);
    tree.selectItem(a);
    EXPECT_EQ(notices, 1);
    // A node below a collapsed one has no row.
    tree.fake().rowless.insert(Item(b));
    // A node without a row, null and the root cannot be selected: the old selection stays and no
    // notice is sent.
    tree.selectItem(b);
    tree.selectItem(nullptr);
    tree.selectItem(&tree.root);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tree.selectedItem(), a);
}

TEST_F(NTreeViewTest, FocusChangesAndRescalingRedrawTheSelectionWithoutANotice) {
    TestTree tree(window);
    fill(tree);
    tree.selectItem(a);
    // Selecting the node has already sent a notice, which must not count here.
    notices = 0;
    int redraws = tree.fake().redraws;
    tree.setFocused();
    EXPECT_TRUE(tree.isFocused());
    EXPECT_EQ(tree.fake().redraws, redraws + 1);
    kvtest::TakeFocusFromControl(testApp.platform().backend(window));
    EXPECT_EQ(tree.fake().redraws, redraws + 2);
    tree.onRescale();
    EXPECT_EQ(tree.fake().redraws, redraws + 3);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(tree.selectedItem(), a);
}

TEST_F(NTreeViewTest, RefreshesReportUncheckedNodesEveryTimeAndOthersOnlyWhenTheyChange) {
    TestTree tree(window, true);
    fill(tree);
    tree.updateModel();
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"F", "a", "b", "H"}));
    // Writing the states straight into the data skips the click handling, so the next refresh has
    // to notice the changes by itself.
    a->data.state = CheckBoxChecked;
    f->data.state = CheckBoxPartly;
    tree.updateModel();
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"F", "a", "b", "H"}));
    tree.updateModel();
    // F and a were reported with these states a moment ago and are now left out, while the
    // unchecked b and H come again.
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"b", "H"}));
    f->data.state = CheckBoxChecked;
    tree.updateNode(f);
    // Updating one node covers the nodes below it: F has changed and b is unchecked, a is checked
    // as before, and H lies outside.
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"F", "b"}));
}

TEST_F(NTreeViewTest, WithoutCheckModeOnlyCheckableNodesAreReported) {
    TestTree tree(window);
    fill(tree);
    // Being checkable is what gets b reported here; the other three are unchecked, yet stay silent
    // without check mode.
    b->data.checkable = true;
    b->data.state = CheckBoxChecked;
    tree.updateModel();
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"b"}));
    tree.updateModel();
    EXPECT_TRUE(takeReported().empty());
}

TEST_F(NTreeViewTest, ReloadingForgetsTheRowsAndTheSelectionQuietlyAndKeepsTheReportedStates) {
    TestTree tree(window, true);
    fill(tree);
    tree.selectItem(a);
    notices = 0;
    a->data.state = CheckBoxChecked;
    tree.updateModel();
    tree.updateModel();
    takeReported();
    // Nodes added below what the tree holds, then the rows rebuilt.
    Node* c = f->addItem("c", {});
    c->data.state = CheckBoxChecked;
    tree.reloadModel();
    // The fixture's own reload was the first.
    EXPECT_EQ(tree.fake().reloads, 2);
    EXPECT_EQ(tree.selectedItem(), nullptr);
    EXPECT_EQ(notices, 0);
    tree.updateModel();
    // The checked node already reported is not reported again; the new one is.
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"F", "b", "c", "H"}));
}

TEST_F(NTreeViewTest, DeletingANodeTakesItsRowsOutBeforeFreeingAndDropsASelectionInside) {
    TestTree tree(window);
    fill(tree);
    tree.selectItem(h);
    tree.deleteItem(b);
    EXPECT_EQ(tree.fake().removing, (std::vector<TreeItem__*>{Item(b)}));
    ASSERT_EQ(tree.fake().removals.size(), 1u);
    // A removal is recorded with the parent's row and the index the node had, which was 1 for b
    // below F.
    EXPECT_EQ(tree.fake().removals[0], std::make_pair(Item(f), 1));
    EXPECT_EQ(tree.selectedItem(), h);
    EXPECT_EQ(f->children.size(), 1u);
    tree.selectItem(a);
    notices = 0;
    tree.deleteItem(f);
    // The parent of a top node is given to the view as null, since the root has no row.
    EXPECT_EQ(tree.fake().removals.back(), std::make_pair(static_cast<TreeItem__*>(nullptr), 0));
    EXPECT_EQ(tree.selectedItem(), nullptr);
    // The selected node goes away together with its folder, and listeners hear of it once.
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(tree.root.children.size(), 1u);
    EXPECT_EQ(tree.root.children[0].get(), h);
    // Asking to delete the root or null does nothing, so the count of removals stays at 2.
    tree.deleteItem(&tree.root);
    tree.deleteItem(nullptr);
    EXPECT_EQ(tree.fake().removals.size(), 2u);
}

TEST_F(NTreeViewTest, NavigationStaysBelowTheRootAndInsideTheChildren) {
    TestTree tree(window);
    fill(tree);
    EXPECT_FALSE(tree.canGoUp());
    EXPECT_FALSE(tree.canGoDown(0));
    tree.selectItem(f);
    // The parent of F is the root, which cannot be selected, so there is no way up.
    EXPECT_FALSE(tree.canGoUp());
    EXPECT_TRUE(tree.canGoDown(1));
    EXPECT_FALSE(tree.canGoDown(2));
    EXPECT_FALSE(tree.canGoDown(-1));
    tree.selectParent();
    EXPECT_EQ(tree.selectedItem(), f);
    // F has children 0 and 1, and an index beyond them leaves the selection alone.
    tree.selectChild(2);
    EXPECT_EQ(tree.selectedItem(), f);
    tree.selectChild(1);
    EXPECT_EQ(tree.selectedItem(), b);
    EXPECT_TRUE(tree.canGoUp());
    EXPECT_FALSE(tree.canGoDown(0));
    tree.selectParent();
    EXPECT_EQ(tree.selectedItem(), f);
    // Only the moves to F, to b and back to F changed the selection; the refused ones sent no
    // notice.
    EXPECT_EQ(notices, 3);
}

TEST_F(NTreeViewTest, CheckingAllSetsTheLeavesLeavesFoldersAsTheyWereAndRefreshes) {
    TestTree tree(window, true);
    fill(tree);
    tree.checkAll(true);
    EXPECT_EQ(f->data.state, CheckBoxUnchecked);
    EXPECT_EQ(a->data.state, CheckBoxChecked);
    EXPECT_EQ(h->data.state, CheckBoxChecked);
    // F is in the list because it is still unchecked, the other three because their state has
    // changed.
    EXPECT_EQ(takeReported(), (std::vector<std::string>{"F", "a", "b", "H"}));
    tree.checkAll(false);
    EXPECT_EQ(a->data.state, CheckBoxUnchecked);
}

TEST_F(NTreeViewTest, ExpandingCollapsingAndHitTestingGoToTheView) {
    TestTree tree(window);
    fill(tree);
    tree.expand();
    tree.expandItem(f, false);
    tree.expandItem(&tree.root, true);
    tree.collapse();
    using Expansion = std::pair<TreeItem__*, bool>;
    // Expanding the whole tree and expanding the root reach the view as the same request, with
    // null for the item.
    EXPECT_EQ(tree.fake().expansions,
              (std::vector<Expansion>{{nullptr, true}, {Item(f), false}, {nullptr, true}}));
    EXPECT_EQ(tree.fake().collapses, 1);
    tree.fake().rows = {Item(f), Item(a)};
    // Two rows of 21 end at 42, so 25 falls in the second row and 50 below the last.
    EXPECT_EQ(tree.itemAt({3, 25}), a);
    EXPECT_EQ(tree.itemAt({3, 50}), nullptr);
}

TEST_F(NTreeViewTest, TheViewSeesTheNodesThroughItsModel) {
    TestTree tree(window);
    fill(tree);
    ui::TreeViewModel& model = tree;
    // Null stands for the root on both sides of the model: it asks for the top nodes here, and it
    // is the answer when a top node is asked for its parent.
    EXPECT_EQ(model.childCount(nullptr), 2);
    EXPECT_EQ(model.childCount(Item(f)), 2);
    EXPECT_EQ(model.childAt(nullptr, 1), Item(h));
    // An index outside the children gives null, at either end.
    EXPECT_EQ(model.childAt(Item(f), 2), nullptr);
    EXPECT_EQ(model.childAt(Item(f), -1), nullptr);
    EXPECT_EQ(model.parentOf(Item(b)), Item(f));
    EXPECT_EQ(model.parentOf(Item(f)), nullptr);
    EXPECT_EQ(model.indexOf(Item(b)), 1);
    EXPECT_EQ(model.labelOf(Item(h)), "H");
}

TEST_F(NTreeViewTest, TheBackgroundFunctionReachesTheView) {
    TestTree tree(window);
    tree.setBackgroundColor([] { return Color::fromRgb(1, 2, 3); });
    EXPECT_EQ(tree.fake().background, Color::fromRgb(1, 2, 3));
    tree.setBackgroundColor(nullptr);
    // Without a function the view is left with no background colour, not with the last one.
    EXPECT_EQ(tree.fake().background, std::nullopt);
}

} // namespace
