/*
 * Checks a tree view against the real GTK tree: which node lies at which height, what is painted,
 * and when selection and check states are reported. The fixture builds a small tree in a real
 * window and runs each scenario inside the application's loop, where waitFor keeps events flowing
 * until a condition holds. Scenarios change the nodes either through the view or behind its back,
 * then compare the view's rows, GTK's store and the counted notices. Since GTK paints and lays out
 * in that loop, such results are waited for, while selections made from code are checked at once.
 */
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/trees/NTreeView.h"
#include "ui_platform/native/GtkOutlineView.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Node = NTreeView::Node;

// A tree that journals the labels it paints and its clicks with the row selected then.
class GtkProbeTree : public NTreeView {
public:
    using NTreeView::NTreeView;
    // The cast to a reference throws when the tree is not backed by the GTK view, so a wrong
    // platform fails here and not later.
    ui::GtkOutlineView& outline() { return dynamic_cast<ui::GtkOutlineView&>(tree()); }
    GtkTreeModel* store() { return gtk_tree_view_get_model(outline().treeView()); }
    // The journal grows with each paint, so a scenario that asks what is painted after a change
    // has to clear it first.
    void onDrawItem(ui::Painter& painter, ui::Rect rect, Node* node) override {
        painted.push_back(node->label);
        NTreeView::onDrawItem(painter, rect, node);
    }
    // The selection is read while the click is being reported, so an entry such as "a with none"
    // proves that the click came before the row was selected.
    void onItemClicked(Node* node) override {
        const Node* selected = selectedItem();
        clicks.push_back(node->label + " with " + (selected ? selected->label : "none"));
    }
    bool paintedLabel(const std::string& label) const {
        return std::find(painted.begin(), painted.end(), label) != painted.end();
    }

    std::vector<std::string> painted;
    std::vector<std::string> clicks;
};

class GtkTreeViewTest : public testing::Test {
protected:
    // Runs the scenario in a shown, active window whose layout holds the tree, filled with
    // F (a, b) and H, rebuilt and expanded.
    void run(bool checkBoxes, const std::function<void(ui::Window&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&, checkBoxes](
                                                                       ui::Window& window) {
            tree = new GtkProbeTree(window, checkBoxes);
            window.setWindowLayout(new ui::VLayout(&window));
            window.windowLayout()->addFixed(new ui::NItem(tree), 180);
            f = tree->root.addItem("F", {});
            a = f->addItem("a", {});
            b = f->addItem("b", {});
            h = tree->root.addItem("H", {});
            tree->reloadModel();
            tree->expand();
            // Connected after the tree is filled and expanded, so notices from the setup are not
            // counted.
            tree->selectionChanged.connect([this] { ++notices; });
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            // The layout came after the window's first sizing.
            window.windowLayout()->resize(window.clientSize());
            GtkWidget* view = GTK_WIDGET(tree->outline().treeView());
            // GTK hands out sizes from the loop. Rows are looked up and clicked by position, so
            // the scenario must not start before the table has its final width.
            waitFor(
                [&] { return gtk_widget_get_allocated_width(view) == int(tree->rect().width); });
            kvtest::GtkTestApp::settleDisplay();
            // A failed ASSERT in the scenario returns from its own lambda alone, so the window is
            // still closed and exec can end.
            scenario(window);
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) {
        // The loop runs while the condition is false and the watchdog has not fired. The condition
        // is asked once more for the result, so it must bear repeated calls; a timeout gives false
        // unless it holds by then.
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // Presses and releases the left button on the row (from the top, every row shown).
    void click(ui::Window& window, int row) {
        const float height = float(tree->rowHeight());
        const ui::Rect frame = tree->rect();
        // Aims at the middle of the row: with rows 20 high, row 1 is pressed 30 below the tree's
        // top. The row counts what is visible, so children of a collapsed node are left out, and
        // the tree must not be scrolled.
        const ui::Point at =
            window.toScreen(ui::Point{frame.x + 60, frame.y + height * (float(row) + 0.5f)});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
    }

    // Has to stay above app, which is initialised from it: members are set up in the order of
    // their declaration.
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    GtkProbeTree* tree = nullptr;
    Node *f = nullptr, *a = nullptr, *b = nullptr, *h = nullptr;
    int notices = 0;
};

TEST_F(GtkTreeViewTest, TheRowsAreShownAndPaintedByTheModelAtOneFixedHeight) {
    run(false, [&](ui::Window&) {
        EXPECT_TRUE(waitFor([&] {
            return tree->paintedLabel("F") && tree->paintedLabel("a") && tree->paintedLabel("b") &&
                   tree->paintedLabel("H");
        }));
        const int height = tree->rowHeight();
        EXPECT_EQ(tree->itemAt({40, float(height) / 2}), f);
        EXPECT_EQ(tree->itemAt({40, float(height) * 1.5f}), a);
        EXPECT_EQ(tree->itemAt({40, float(height) * 3.5f}), h);
        // Four rows are shown, F, a, b and H, so five heights down lies below the last one.
        EXPECT_EQ(tree->itemAt({40, float(height) * 5}), nullptr);
        EXPECT_EQ(tree->selectedItem(), nullptr);
        // A null parent counts the top-level rows: F and H, without the children of F.
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 2);
    });
}

TEST_F(GtkTreeViewTest, AClickInCheckModeTogglesTheCheckBeforeTheRowIsSelected) {
    // Asked out here because a skip returns from the function it stands in; within the scenario it
    // would leave the lambda alone.
    if (!kvtest::HasXTest())
        GTEST_SKIP() << "the X server has no XTest";
    run(true, [&](ui::Window& window) {
        click(window, 1);
        EXPECT_TRUE(waitFor([&] { return tree->selectedItem() == a && notices > 0; }));
        EXPECT_EQ(tree->clicks, (std::vector<std::string>{"a with none"}));
        EXPECT_EQ(a->data.state, CheckBoxChecked);
        // One of F's two children is checked, so F shows the state in between.
        EXPECT_EQ(f->data.state, CheckBoxPartly);
        click(window, 0);
        EXPECT_TRUE(waitFor([&] { return tree->selectedItem() == f; }));
        EXPECT_EQ(tree->clicks.back(), "F with a");
        // The click on the partly checked F checks the whole folder, so b, which was never
        // clicked, is checked too.
        EXPECT_EQ(b->data.state, CheckBoxChecked);
    });
}

TEST_F(GtkTreeViewTest, SelectingFromCodeNotifiesOnceAndRefreshesNeverDo) {
    run(false, [&](ui::Window&) {
        tree->collapse();
        // A node below a collapsed one has no row to select.
        tree->selectItem(a);
        EXPECT_EQ(tree->selectedItem(), nullptr);
        EXPECT_EQ(notices, 0);
        tree->expand();
        tree->selectItem(b);
        // No loop runs between the call and this line: the notice comes from within selectItem.
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(tree->selectedItem(), b);
        tree->selectItem(b);
        // Selecting the row that is already selected changes nothing and gives no notice.
        EXPECT_EQ(notices, 1);
        tree->setFocused();
        // Focus arrives through events. The count below still has to be 1, so neither gaining the
        // focus nor the rescale may send a notice.
        waitFor([&] { return tree->isFocused(); });
        tree->onRescale();
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(tree->selectedItem(), b);
    });
}

TEST_F(GtkTreeViewTest, ReloadingAfterReplacingTheNodesShowsTheNewOnesQuietly) {
    run(false, [&](ui::Window&) {
        tree->selectItem(a);
        notices = 0;
        GtkTreeIter old;
        ASSERT_TRUE(gtk_tree_model_get_iter_first(tree->store(), &old));
        // This frees the nodes, so f, a, b and h must not be used from here on.
        tree->root.clear();
        tree->root.addItem("X", {});
        tree->root.addItem("Y", {});
        tree->reloadModel();
        // An iter from before the reload is refused, never followed to its freed node.
        EXPECT_FALSE(gtk_tree_model_iter_next(tree->store(), &old));
        EXPECT_EQ(tree->selectedItem(), nullptr);
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 2);
        // Labels painted before the reload would satisfy the wait at once and make the check for F
        // fail, so the journal starts anew.
        tree->painted.clear();
        EXPECT_TRUE(waitFor([&] { return tree->paintedLabel("X") && tree->paintedLabel("Y"); }));
        EXPECT_FALSE(tree->paintedLabel("F"));
        EXPECT_EQ(tree->itemAt({40, float(tree->rowHeight()) / 2}), tree->root.children[0].get());
    });
}

TEST_F(GtkTreeViewTest, DeletingThroughTheViewRemovesTheRowsAndTheSelectionInside) {
    run(false, [&](ui::Window&) {
        tree->selectItem(b);
        notices = 0;
        GtkTreeIter held;
        ASSERT_TRUE(gtk_tree_model_get_iter_first(tree->store(), &held));
        tree->deleteItem(f);
        EXPECT_FALSE(gtk_tree_model_iter_next(tree->store(), &held));
        EXPECT_EQ(tree->selectedItem(), nullptr);
        // The selected b goes with its folder, and losing it is reported once, not once for each
        // node removed.
        EXPECT_EQ(notices, 1);
        // The row is gone from the store as soon as deleteItem returns, before any updateModel.
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 1);
        tree->painted.clear();
        tree->updateModel();
        EXPECT_TRUE(waitFor([&] { return tree->paintedLabel("H"); }));
        EXPECT_EQ(tree->itemAt({40, float(tree->rowHeight()) / 2}), h);
        EXPECT_EQ(tree->itemAt({40, float(tree->rowHeight()) * 1.5f}), nullptr);
    });
}

TEST_F(GtkTreeViewTest, UpdatingTheModelGivesAddedNodesTheirRowsKeepingTheOthersState) {
    run(false, [&](ui::Window&) {
        tree->selectItem(b);
        notices = 0;
        Node* c = f->addItem("c", {});
        Node* k = tree->root.addItem("K", {});
        Node* k1 = k->addItem("k1", {});
        tree->updateModel();
        // What the view had stays: the selection, without a notice, and the expanded folder.
        EXPECT_EQ(tree->selectedItem(), b);
        EXPECT_EQ(notices, 0);
        // The path with the single index 0 is the first top-level row, F; -1 ends the list of
        // indices.
        GtkTreePath* fPath = gtk_tree_path_new_from_indices(0, -1);
        EXPECT_TRUE(gtk_tree_view_row_expanded(tree->outline().treeView(), fPath));
        gtk_tree_path_free(fPath);
        // F, a, b, c, H, K from the top; the new folder is collapsed.
        const float height = float(tree->rowHeight());
        // With rows 20 high, 5.5 heights are 110, inside the sixth row, which is K.
        EXPECT_TRUE(waitFor([&] { return tree->itemAt({40, height * 5.5f}) == k; }));
        EXPECT_EQ(tree->itemAt({40, height * 3.5f}), c);
        EXPECT_EQ(tree->itemAt({40, height * 4.5f}), h);
        // The node k1 is in the model but has no visible row until K is expanded.
        EXPECT_EQ(tree->itemAt({40, height * 6.5f}), nullptr);
        tree->expandItem(k, false);
        EXPECT_TRUE(waitFor([&] { return tree->itemAt({40, height * 6.5f}) == k1; }));
        tree->selectItem(c);
        EXPECT_EQ(tree->selectedItem(), c);
        EXPECT_EQ(notices, 1);
        // A row that came this way goes as any other.
        tree->deleteItem(c);
        EXPECT_EQ(tree->selectedItem(), nullptr);
        EXPECT_TRUE(waitFor([&] { return tree->itemAt({40, height * 3.5f}) == h; }));
        // Without c the rows are F, a, b, H, K and k1, so k1 has moved up from the seventh row to
        // the sixth.
        EXPECT_EQ(tree->itemAt({40, height * 5.5f}), k1);
    });
}

TEST_F(GtkTreeViewTest, DeletingAFolderWhoseChildrenCameSinceTheLastUpdateLeavesNothingBehind) {
    run(false, [&](ui::Window&) {
        // No updateModel follows, so the view has not been told of c when its folder is deleted.
        f->addItem("c", {});
        {
            // Its scope covers the deletion alone, so that complaints from other steps do not
            // count.
            kvtest::GtkComplaints complaints;
            tree->deleteItem(f);
            EXPECT_EQ(complaints.count, 0);
        }
        const float height = float(tree->rowHeight());
        EXPECT_TRUE(waitFor([&] { return tree->itemAt({40, height / 2}) == h; }));
        EXPECT_EQ(tree->itemAt({40, height * 1.5f}), nullptr);
    });
}

TEST_F(GtkTreeViewTest, NodesTakenOutWithoutTheViewAreDroppedAtTheNextUpdate) {
    run(false, [&](ui::Window&) {
        GtkTreeIter held;
        ASSERT_TRUE(gtk_tree_model_get_iter_first(tree->store(), &held));
        // Taken out of the model directly: the view never heard of it.
        std::unique_ptr<Node> gone = f->removeChild(0);
        // The node is destroyed before the update, so the view has to find its rows without
        // reading the old node.
        gone.reset();
        a = nullptr;
        tree->updateModel();
        // The rows are read afresh; nothing from before is followed.
        EXPECT_FALSE(gtk_tree_model_iter_next(tree->store(), &held));
        // The removed node was a child of F; the top level still has F and H.
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 2);
        // F is expanded again so that b has a visible row to be found: the order is then F, b, H.
        tree->expand();
        const float height = float(tree->rowHeight());
        EXPECT_TRUE(waitFor([&] { return tree->itemAt({40, height * 1.5f}) == b; }));
        EXPECT_EQ(tree->itemAt({40, height * 2.5f}), h);
    });
}

TEST_F(GtkTreeViewTest, ReloadingAfterAddingNodesKeepsTheCheckStates) {
    if (!kvtest::HasXTest())
        GTEST_SKIP() << "the X server has no XTest";
    run(true, [&](ui::Window& window) {
        std::vector<std::string> reported;
        tree->stateChanged.connect([&](Node* node) { reported.push_back(node->label); });
        click(window, 1);
        EXPECT_TRUE(waitFor([&] { return a->data.state == CheckBoxChecked; }));
        EXPECT_EQ(f->data.state, CheckBoxPartly);
        // Added after the click and not announced to the view, so the reload below meets a node
        // that has no row yet.
        Node* c = f->addItem("c", {});
        // GTK checks its rows against the store's as it lets go of them: nothing may differ.
        {
            kvtest::GtkComplaints complaints;
            tree->reloadModel();
            EXPECT_EQ(complaints.count, 0);
        }
        tree->expand();
        // The journal must hold just what the following updateModel reports, not what the click or
        // the reload sent.
        reported.clear();
        tree->updateModel();
        // The checked and the partly checked node reported before are not reported again.
        EXPECT_EQ(reported, (std::vector<std::string>{"b", "c", "H"}));
        // F, a, b, c: the new leaf's row takes a click like the others.
        const float height = float(tree->rowHeight());
        ASSERT_TRUE(waitFor([&] { return tree->itemAt({40, height * 3.5f}) == c; }));
        click(window, 3);
        EXPECT_TRUE(waitFor([&] { return c->data.state == CheckBoxChecked; }));
        EXPECT_EQ(a->data.state, CheckBoxChecked);
        EXPECT_EQ(b->data.state, CheckBoxUnchecked);
        // Now a and c are checked but b is not, so F stays partly checked.
        EXPECT_EQ(f->data.state, CheckBoxPartly);
    });
}

} // namespace
