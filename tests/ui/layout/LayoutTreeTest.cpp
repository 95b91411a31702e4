/*
 * Checks the layout tree apart from placement: visibility, enabling, focus, walks over the
 * widgets, replacing and deleting items. The tests add named widgets below a root layout that
 * belongs to the window. The test widgets write events such as hiding, focusing and deletion to a
 * shared journal, so the tests can check the order of events as well as the final state. An item's
 * own flag and the state that results from its parents are kept apart, which is why showing or
 * enabling a layout can restore what was set below it. Containers and native controls are added
 * through their own items.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"

#include "support/ui/UiTestApp.h"
#include "ui/TestWidgets.h"

#include <gtest/gtest.h>

namespace {

using kvtest::FakeNWidget;
using kvtest::Journal;
using kvtest::TestWidget;
using Lines = std::vector<std::string>;

// A scaler of a fixed UI scale.
struct Unit final : ui::Scaler {
    explicit Unit(float s) : scale(s) {}
    float scaleUIX() const override { return scale; }
    float scaleDPI() const override { return 1; }
    float scale;
};

// At 1.5, 3 units are 4.5 and truncate to 4, and 10 units are 15. A function's result is already
// in pixels, so 7 stays 7. A grow value is either fixed or stretching, and answers 0 when asked
// for the other.
TEST(LayoutValues, UnitsScaleAndTruncateFunctionsAnswerPixels) {
    const Unit unit(1.5f);
    EXPECT_EQ(ui::DynValue(3).value(unit), 4);
    EXPECT_EQ(ui::MarginPixels(3, unit), 4);
    EXPECT_EQ(ui::DynValue(std::function<int()>([] { return 7; })).value(unit), 7);
    const ui::DynSize size(ui::Size{10.9f, 20.2f});
    EXPECT_EQ(size.width.value(Unit(1)), 10);
    EXPECT_EQ(size.height.value(Unit(1)), 20);
    EXPECT_EQ(ui::Grow(ui::DynValue(10)).fixed(unit), 15);
    EXPECT_EQ(ui::Grow(ui::DynValue(10)).stretch(), 0);
    EXPECT_EQ(ui::Grow(ui::Stretch(2)).fixed(unit), 0);
    EXPECT_EQ(ui::Grow(ui::Stretch(2)).stretch(), 2);
}

class LayoutTreeTest : public testing::Test {
protected:
    TestWidget* widget(const std::string& name) { return new TestWidget(window, name, journal); }
    ui::VLayout* column() { return new ui::VLayout(&window); }

    kvtest::UiTestApp testApp;
    // The order of these members matters: the window is built with the journal, and the root with
    // the window.
    Journal journal = kvtest::NewJournal();
    kvtest::TestWindow window{"w", journal};
    ui::VLayout* root = new ui::VLayout(&window);

    // Hands the root to the window, so the tests add to it but do not delete it.
    void SetUp() override { window.setWindowLayout(root); }
};

// Hiding the layout reports a but not b, which is hidden already. Showing it again brings back a
// alone, because b was hidden by its own flag.
TEST_F(LayoutTreeTest, HidingALayoutHidesAllBelowAndShowingItRestoresWhatWasShown) {
    ui::VLayout* inner = column();
    root->addFixed(inner, 10);
    TestWidget* a = widget("a");
    TestWidget* b = widget("b");
    inner->addFixed(a, 10);
    inner->addFixed(b, 10);
    b->setVisible(false);
    inner->setVisible(false);
    EXPECT_FALSE(a->isVisible());
    // The item's own flag stays set; only the state that takes its parents into account changes.
    // Keeping the two apart is what makes the restoring possible.
    EXPECT_TRUE(a->layoutItem()->isVisible());
    EXPECT_FALSE(a->layoutItem()->isItemVisible());
    inner->setVisible(true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(*journal, (Lines{"b hidden", "a hidden", "a shown"}));
}

// The inner layout is never hidden itself; it drops out of the list because no leaf below it is
// visible.
TEST_F(LayoutTreeTest, ALayoutWithAllItsChildrenHiddenIsNoVisibleItem) {
    ui::VLayout* inner = column();
    root->addFixed(inner, 10);
    TestWidget* a = widget("a");
    inner->addFixed(a, 10);
    EXPECT_EQ(root->visibleItems(), std::vector<ui::LayoutItem*>{inner});
    a->setVisible(false);
    EXPECT_FALSE(inner->hasVisibleLeaf());
    EXPECT_TRUE(root->visibleItems().empty());
}

// A container: a widget with a layout of its own.
class Box : public TestWidget {
public:
    // The layout uses the box as its scaler.
    Box(ui::Window& window, Journal journal)
        : TestWidget(window, "box", std::move(journal)), layout(new ui::VLayout(this)) {}
    // Through this override the tree learns that the widget has contents, so walks and focus can
    // go on inside it.
    ui::BoxLayout* widgetLayout() const override { return layout; }
    ui::VLayout* layout;
};

// Unlike a plain layout, a container is a widget that exists on its own, so it counts even when
// its contents are hidden.
TEST_F(LayoutTreeTest, AContainerShowingNothingIsStillAVisibleItem) {
    auto* box = new Box(window, journal);
    TestWidget* inside = widget("inside");
    box->layout->addFixed(inside, 10);
    root->addFixed(new ui::WidgetItem(box), 10);
    inside->setVisible(false);
    EXPECT_EQ(root->visibleItems().size(), 1u);
    // Links the contents to the outer tree, so that a path upwards from the inside leads through
    // the box's item.
    EXPECT_EQ(box->layout->parent(), box->layoutItem());
}

// The full walk includes hidden widgets and containers. The visible walk leaves out the box
// although it is visible, since it is not a leaf.
TEST_F(LayoutTreeTest, WalksGiveContainersBeforeTheirContentsAndTheVisibleWalkOnlyVisibleLeaves) {
    auto* box = new Box(window, journal);
    TestWidget* a = widget("a");
    TestWidget* hidden = widget("hidden");
    box->layout->addFixed(a, 10);
    box->layout->addFixed(hidden, 10);
    auto* native = new FakeNWidget(window, "native", journal);
    root->addFixed(new ui::WidgetItem(box), 10);
    root->addFixed(new ui::NItem(native), 10);
    hidden->setVisible(false);
    std::vector<ui::AnyWidget> all, visible;
    root->visitWidgets([&all](ui::AnyWidget w) { all.push_back(w); });
    root->visitVisibleWidgets([&visible](ui::AnyWidget w) { visible.push_back(w); });
    EXPECT_EQ(all, (std::vector<ui::AnyWidget>{box, a, hidden, native}));
    EXPECT_EQ(visible, (std::vector<ui::AnyWidget>{a, native}));
    EXPECT_EQ(ui::AnyWidget(native).parent(), &window);
}

TEST_F(LayoutTreeTest, FocusMovesAmongSelectableWidgetsAndWraps) {
    TestWidget* a = widget("a");
    TestWidget* b = widget("b");
    TestWidget* c = widget("c");
    for (ui::Widget* w : std::vector<ui::Widget*>{a, b, c})
        root->addFixed(w, 10);
    struct Case {
        // Empty when nothing has the focus yet; the first selectable widget is then chosen in
        // either direction.
        std::optional<ui::AnyWidget> current;
        bool forward;
        ui::Widget* chosen;
    };
    // Takes b out of the order, so a step forward from a reaches c. Starting from b itself, the
    // search begins again at a instead of going on to c.
    b->setTabStop(false);
    const Case cases[] = {
        {std::nullopt, true, a},
        {std::nullopt, false, a},
        {a, true, c},
        {c, true, a},
        {a, false, c},
        {b, true, a},
    };
    // The starting widget is passed in each time, so a case does not depend on where the previous
    // one left the focus.
    for (const Case& test : cases) {
        root->focusNextItem(test.current, test.forward);
        EXPECT_EQ(window.focusWidget(), test.chosen);
    }
    // With b and c both out, a is the only candidate and the search wraps back to it.
    c->setEnabled(false);
    root->focusNextItem(a, true);
    EXPECT_EQ(window.focusWidget(), a);
}

TEST_F(LayoutTreeTest, FocusGoesToANativeControlThroughItsView) {
    TestWidget* hidden = widget("hidden");
    root->addFixed(hidden, 10);
    // The first item is hidden, so the selection has to pass over it to reach the native control.
    hidden->setVisible(false);
    root->addFixed(new ui::NItem(new FakeNWidget(window, "native", journal)), 10);
    window.windowLayout()->selectFirstItem();
    EXPECT_EQ(journal->back(), "native focus");
    // The focus went to the native control, which is not one of the window's own widgets, so the
    // window reports none.
    EXPECT_EQ(window.focusWidget(), nullptr);
}

TEST_F(LayoutTreeTest, AWidgetThatIsNoTabStopFocusesTheFirstSelectableWidgetInside) {
    auto* box = new Box(window, journal);
    box->setTabStop(false);
    TestWidget* inside = widget("inside");
    box->layout->addFixed(inside, 10);
    root->addFixed(new ui::WidgetItem(box), 10);
    box->setFocused();
    EXPECT_EQ(window.focusWidget(), inside);
    // A container counts as focused while the focus is on a widget inside it, so both report true.
    EXPECT_TRUE(box->isFocused());
    EXPECT_TRUE(inside->isFocused());
}

TEST_F(LayoutTreeTest, DisablingALayoutDisablesWidgetsAndNativeControlsBelow) {
    ui::VLayout* inner = column();
    root->addFixed(inner, 10);
    TestWidget* a = widget("a");
    auto* native = new FakeNWidget(window, "native", journal);
    inner->addFixed(a, 10);
    inner->addFixed(new ui::NItem(native), 10);
    inner->setEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(native->isEnabled());
    // As with visibility, the item's own flag is untouched and only the combined state is off.
    EXPECT_TRUE(a->layoutItem()->isEnabled());
    EXPECT_FALSE(a->layoutItem()->isItemEnabled());
    // A control cannot be enabled from below while a parent layout is disabled.
    native->setEnabled(true);
    EXPECT_FALSE(native->isEnabled());
    inner->setEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(native->isEnabled());
}

TEST_F(LayoutTreeTest, ReplacingAChildDeletesItAndKeepsTheOrder) {
    root->addFixed(widget("a"), 10);
    ui::LayoutItem* old = root->addItemFixed<ui::WidgetItem>(widget("b"), 10);
    root->addFixed(widget("c"), 10);
    auto* replacement = new ui::WidgetItem(widget("d"));
    // The old item and its widget are deleted during this call, so the old pointer must not be
    // used afterwards.
    EXPECT_TRUE(root->replaceItem(old, replacement, ui::Stretch(2)));
    EXPECT_EQ(journal->back(), "b deleted");
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->child(1), replacement);
    EXPECT_EQ(replacement->parent(), root);
    // The size rule comes from the call; the new item does not inherit the fixed 10 of the old
    // one.
    EXPECT_EQ(replacement->grow().stretch(), 2);
}

TEST_F(LayoutTreeTest, ReplacingAnItemThatIsNoChildChangesNothing) {
    ui::VLayout* inner = column();
    root->addFixed(inner, 10);
    ui::LayoutItem* grandchild = inner->addItemFixed<ui::WidgetItem>(widget("a"), 10);
    // Lives on the stack, which works only because the call refuses it. A layout that accepted it
    // would later delete it.
    ui::WidgetItem replacement(widget("b"));
    // Only direct children can be replaced; an item deeper in the tree is not searched for.
    EXPECT_FALSE(root->replaceItem(grandchild, &replacement, 5));
    EXPECT_EQ(replacement.parent(), nullptr);
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(inner->child(0), grandchild);
}

TEST_F(LayoutTreeTest, SpacersAreTransparentSpacesThatNeverTakeTheFocus) {
    auto* spacer = new ui::SpacerItem(window);
    root->addFixed(spacer, 8);
    EXPECT_TRUE(spacer->isSpace());
    // The 8 belongs to the rule with which the layout adds the spacer; across the layout the
    // spacer asks for nothing.
    EXPECT_EQ(spacer->defaultWidth(), 0);
    EXPECT_TRUE(spacer->placeholder()->isTransparent());
    root->selectFirstItem();
    // The spacer is the only item, so there is nothing to select.
    EXPECT_EQ(window.focusWidget(), nullptr);
}

TEST_F(LayoutTreeTest, MarginsComeOffTheRectInPixels) {
    root->setMargins({2, 3, 4, 5});
    root->setRect({10, 20, 100, 50});
    // This fixture sets no scale, so the expected values are computed from whatever scale the
    // window reports. At a scale of 1 the inner rect would be 12, 23, 94, 42.
    const float unit = root->scaleUIX();
    // Multiplies as double and then cuts to a whole number, one margin at a time; cutting the sum
    // of two margins could differ by a pixel.
    const auto px = [unit](int m) { return float(int16_t(double(m) * double(unit))); };
    EXPECT_EQ(root->innerRect(),
              (ui::Rect{10 + px(2), 20 + px(3), 100 - px(2) - px(4), 50 - px(3) - px(5)}));
    // The local rect is counted from the layout's own corner, so the 10 of its position does not
    // appear.
    EXPECT_EQ(root->localInnerRect().x, px(2));
}

TEST_F(LayoutTreeTest, DeletingATreeDeletesEveryWidgetDepthFirstInOrder) {
    // Not handed to the window, so the test owns this tree and can delete it while the window
    // lives on.
    auto tree = std::make_unique<ui::VLayout>(&window);
    auto* box = new Box(window, journal);
    box->layout->addFixed(widget("inside"), 10);
    tree->addFixed(new ui::WidgetItem(box), 10);
    tree->addFixed(widget("a"), 10);
    tree.reset();
    // The container goes before its contents.
    EXPECT_EQ(*journal, (Lines{"box deleted", "inside deleted", "a deleted"}));
    // Deleted widgets must also leave the window's list, or it would hold dangling pointers.
    EXPECT_TRUE(window.widgets().empty());
}

} // namespace
