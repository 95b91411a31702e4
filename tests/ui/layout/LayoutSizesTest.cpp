/*
 * Checks that layouts keep their measured default sizes and measure again when something changes.
 * A counter of measurements shows when kept sizes are used, and a comparison of two trees shows
 * that the sizes after a change are correct. Build() makes the shared tree, which includes a width
 * that depends on a label in another branch, so a change has to reach beyond the label's own
 * ancestors. The last tests cover a change of scale and a widget that changes its size silently,
 * which takes effect after the window's layout update.
 */
#include "ui/layout/LayoutSizes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Label.h"
#include "ui/windows/WindowPrivate.h"

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using kvtest::SizedWidget;

// A tree as the panel loader builds one: a column of rows and cells, each row and column fixed
// at its own default size, a nested column, a widget whose width follows a label in another
// branch (as a header row's labels follow the controls of a row), and a spare row.
struct Tree {
    // Owns the tree. The pointers below lead into it and are valid while it lives and the item
    // they name has not been replaced.
    std::unique_ptr<ui::VLayout> root;
    ui::HLayout* row = nullptr;
    ui::VLayout* inner = nullptr;
    ui::Label* label = nullptr;
    SizedWidget* sized = nullptr;
    SizedWidget* follower = nullptr;
    ui::HLayout* spare = nullptr;
};

// Each call creates new widgets in the same window, so two trees can stand side by side and be
// compared.
Tree Build(ui::Window& window) {
    Tree t;
    t.root = std::make_unique<ui::VLayout>(&window);
    t.root->setSpacing(2);
    t.row = new ui::HLayout(&window);
    t.row->setSpacing(3);
    t.inner = new ui::VLayout(&window);
    t.label = new ui::Label("caption", window);
    t.inner->addCell(t.label, ui::Left, window);
    t.sized = new SizedWidget(window, 40, 20);
    t.inner->addCell(t.sized, ui::Left, window);
    // The inner column's width in the row is a function of its own default width, so it follows
    // whatever is added to or hidden in the column.
    t.row->addFixed(t.inner, ui::dynWidth(t.inner));
    t.root->addRow(t.row);
    auto* other = new ui::HLayout(&window);
    t.follower = new SizedWidget(window, 10, 30);
    // The follower takes its width from the label, not from its own default of 10. When the
    // caption grows, this row has to change although the label is not inside it.
    other->addFixed(t.follower, ui::dynWidth(t.label));
    t.root->addRow(other);
    t.spare = new ui::HLayout(&window);
    t.spare->addFixed(new SizedWidget(window, 30, 10), 30);
    t.root->addRow(t.spare);
    return t;
}

class LayoutSizesTest : public testing::Test {
protected:
    void SetUp() override { window.priv().uiScale = 1; }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    ui::Window window;
};

TEST_F(LayoutSizesTest, ALayoutMeasuresItsDefaultSizeOnceUntilSomethingChanges) {
    const Tree t = Build(window);
    const int width = t.root->defaultWidth();
    const int height = t.root->defaultHeight();
    t.root->setRect({0, 0, 300, 200});
    // Read after the first measuring and placement. From here on, a new rect or a reposition must
    // be served from the kept sizes.
    const uint64_t before = ui::LayoutMeasurements();
    EXPECT_EQ(t.root->defaultWidth(), width);
    EXPECT_EQ(t.root->defaultHeight(), height);
    t.root->setRect({0, 0, 400, 300});
    t.row->reposition();
    EXPECT_EQ(ui::LayoutMeasurements(), before);
    t.label->setText("another caption");
    // Asks for the size again after the text change, so that a new measurement is due before the
    // counter is read.
    t.root->defaultWidth();
    EXPECT_GT(ui::LayoutMeasurements(), before);
}

TEST_F(LayoutSizesTest, AfterAChangeTheSizesAreThoseOfATreeBuiltChanged) {
    struct Case {
        const char* what;
        // Applied once to each of the two trees, so it may reach widgets only through its
        // argument.
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"a label's text", [](Tree& t) { t.label->setText("a much longer caption"); }},
        {"a label's style", [](Tree& t) { t.label->setTextStyle(2.0f, 300); }},
        {"an item added", [this](Tree& t) { t.inner->addRow(new SizedWidget(window, 120, 15)); }},
        {"an item hidden", [](Tree& t) { t.sized->setVisible(false); }},
        {"a layout hidden", [](Tree& t) { t.inner->setVisible(false); }},
        {"an item replaced",
         [this](Tree& t) {
             // The old item is deleted here, which leaves t.spare dangling; the comparison below
             // must not use it.
             t.root->replaceItem(t.spare, new ui::WidgetItem(new SizedWidget(window, 25, 60)), 60);
         }},
        {"the margins",
         [](Tree& t) {
             t.inner->setMargins({5, 6, 7, 8});
         }},
        {"the spacing", [](Tree& t) { t.root->setSpacing(11); }},
        {"a fixed size", [](Tree& t) { t.inner->setGrow(ui::Grow(ui::DynValue(70))); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The fresh tree is built and changed first: building bumps every kept size.
        Tree measured = Build(window);
        Tree fresh = Build(window);
        test.change(fresh);
        // Places and measures the tree before the change. Without kept sizes to go stale, the
        // comparison would prove nothing.
        measured.root->setRect({0, 0, 300, 200});
        const int width = measured.root->defaultWidth();
        const int height = measured.root->defaultHeight();
        test.change(measured);
        EXPECT_EQ(measured.root->defaultWidth(), fresh.root->defaultWidth());
        EXPECT_EQ(measured.root->defaultHeight(), fresh.root->defaultHeight());
        // A change that left both sizes as they were would pass the comparison even if the layout
        // never measured again.
        EXPECT_TRUE(measured.root->defaultWidth() != width ||
                    measured.root->defaultHeight() != height)
            << "the change changes no default size";
        measured.root->setRect({0, 0, 300, 200});
        fresh.root->setRect({0, 0, 300, 200});
        // Hidden widgets keep where they were.
        for (const auto& [a, b] : {std::pair<ui::Widget*, ui::Widget*>{measured.label, fresh.label},
                                   {measured.sized, fresh.sized},
                                   {measured.follower, fresh.follower}})
            if (a->isVisible())
                EXPECT_EQ(a->rect(), b->rect()) << a->text();
    }
}

// A scaler whose UI scale the test sets.
struct Unit final : ui::Scaler {
    float scaleUIX() const override { return scale; }
    float scaleDPI() const override { return 1; }
    // Can change while a layout is using the scaler, with no call that tells the layout.
    float scale = 1;
};

TEST_F(LayoutSizesTest, ALayoutMeasuresAgainForAnotherScale) {
    Unit unit;
    ui::VLayout column(&unit);
    column.addFixed(new SizedWidget(window, 40, 20), 10);
    column.setMargins({0, 3, 0, 3});
    // The margins of 3 above and below add 6 to the item's 10.
    EXPECT_EQ(column.defaultHeight(), 16);
    // The margins follow the layout's scale; the widget's size follows its window's.
    unit.scale = 2;
    // The margins double to 6 each, so the height is 6 + 10 + 6 = 22; had the item been scaled
    // too, it would be 32.
    EXPECT_EQ(column.defaultHeight(), 22);
}

TEST_F(LayoutSizesTest, UpdatingTheWindowLayoutMeasuresWhatChangedUnseen) {
    Tree t = Build(window);
    // The window takes over the tree, so the smart pointer gives it up first; otherwise it would
    // be deleted twice. t.root is null from here on.
    ui::VLayout* root = t.root.release();
    window.setWindowLayout(root);
    const int width = root->defaultWidth();
    // A size the widget changes without telling anyone.
    t.sized->defaultW = width + 100;
    // The old width is still returned, since nothing has told the layout about the new one.
    EXPECT_EQ(root->defaultWidth(), width);
    window.updateLayout();
    // The widget is now the widest thing in the tree, and there are no margins around it, so the
    // root's width is exactly the widget's.
    EXPECT_EQ(root->defaultWidth(), width + 100);
}

} // namespace
