#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/trees/NTreeView.h"
#include "ui_platform/native/GtkOutlineView.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>

namespace {

using Node = NTreeView::Node;

// A tree that journals the labels it paints and its clicks with the row selected then.
class GtkProbeTree : public NTreeView {
public:
    using NTreeView::NTreeView;
    ui::GtkOutlineView& outline() { return dynamic_cast<ui::GtkOutlineView&>(tree()); }
    GtkTreeModel* store() { return gtk_tree_view_get_model(outline().treeView()); }
    void onDrawItem(ui::Painter& painter, ui::Rect rect, Node* node) override {
        painted.push_back(node->label);
        NTreeView::onDrawItem(painter, rect, node);
    }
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
            tree->selectionChanged.connect([this] { ++notices; });
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            // The layout came after the window's first sizing.
            window.windowLayout()->resize(window.clientSize());
            GtkWidget* view = GTK_WIDGET(tree->outline().treeView());
            waitFor(
                [&] { return gtk_widget_get_allocated_width(view) == int(tree->rect().width); });
            kvtest::GtkTestApp::settleDisplay();
            scenario(window);
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // Presses and releases the left button on the row (from the top, every row shown).
    void click(ui::Window& window, int row) {
        const float height = float(tree->rowHeight());
        const ui::Rect frame = tree->rect();
        const ui::Point at =
            window.toScreen(ui::Point{frame.x + 60, frame.y + height * (float(row) + 0.5f)});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
    }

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
        EXPECT_EQ(tree->itemAt({40, float(height) * 5}), nullptr);
        EXPECT_EQ(tree->selectedItem(), nullptr);
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 2);
    });
}

TEST_F(GtkTreeViewTest, AClickInCheckModeTogglesTheCheckBeforeTheRowIsSelected) {
    if (!kvtest::HasXTest())
        GTEST_SKIP() << "the X server has no XTest";
    run(true, [&](ui::Window& window) {
        click(window, 1);
        EXPECT_TRUE(waitFor([&] { return tree->selectedItem() == a && notices > 0; }));
        EXPECT_EQ(tree->clicks, (std::vector<std::string>{"a with none"}));
        EXPECT_EQ(a->data.state, CheckBoxChecked);
        EXPECT_EQ(f->data.state, CheckBoxPartly);
        click(window, 0);
        EXPECT_TRUE(waitFor([&] { return tree->selectedItem() == f; }));
        EXPECT_EQ(tree->clicks.back(), "F with a");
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
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(tree->selectedItem(), b);
        tree->selectItem(b);
        EXPECT_EQ(notices, 1);
        tree->setFocused();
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
        tree->root.clear();
        tree->root.addItem("X", {});
        tree->root.addItem("Y", {});
        tree->reloadModel();
        // An iter from before the reload is refused, never followed to its freed node.
        EXPECT_FALSE(gtk_tree_model_iter_next(tree->store(), &old));
        EXPECT_EQ(tree->selectedItem(), nullptr);
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 2);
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
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(gtk_tree_model_iter_n_children(tree->store(), nullptr), 1);
        tree->painted.clear();
        tree->updateModel();
        EXPECT_TRUE(waitFor([&] { return tree->paintedLabel("H"); }));
        EXPECT_EQ(tree->itemAt({40, float(tree->rowHeight()) / 2}), h);
        EXPECT_EQ(tree->itemAt({40, float(tree->rowHeight()) * 1.5f}), nullptr);
    });
}

} // namespace
