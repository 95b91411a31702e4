/*
 * Checks how groups, boxes and plain composite widgets build their inner layouts, place their
 * children and pass on visibility and focus. A test builds a tree of widgets, gives it to the
 * window through setWidget or setWindowLayout, then sets the rectangle of the window's layout,
 * which places everything below it. Expected positions are worked out from margins, spacers and
 * default sizes. The last test checks how the group box is painted under three themes.
 */
#include "ui/widgets/CompositeWidget.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/themes/Theme.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"

#include <gtest/gtest.h>

namespace {

class CompositeWidgets : public testing::Test {
protected:
    // Declared first, so the fake painting is in place before the app and the window are built and
    // is removed after they are gone.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
};

// The margins of a layout as a tuple, for comparisons.
std::tuple<int, int, int, int> MarginsOf(const ui::Layout& layout) {
    const ui::Margins m = layout.margins();
    return {m.left, m.top, m.right, m.bottom};
}

TEST_F(CompositeWidgets, AGroupWithoutCaptionHasOnlyItsBoxAndNamesItselfGroup) {
    auto* group = new ui::GroupWidget("", "", 0, window);
    window.setWidget(group);
    EXPECT_EQ(group->accessibilityId(), 2);
    EXPECT_EQ(group->accessibilityName(), "Group");
    EXPECT_TRUE(group->isTransparent());
    // The layouts are nested: the group's own layout holds the box, the box's layout holds the
    // rows, and callers add to the rows.
    ui::BoxLayout* own = group->widgetLayout();
    ASSERT_EQ(own->childCount(), 1u);
    ui::Widget* box = own->child(0)->widget();
    ASSERT_NE(box, nullptr);
    auto* inside = static_cast<ui::Layout*>(box->widgetLayout());
    EXPECT_EQ(MarginsOf(*inside), std::make_tuple(16, 13, 16, 16));
    ASSERT_EQ(inside->childCount(), 1u);
    EXPECT_EQ(inside->child(0), group->rows);
    EXPECT_EQ(group->rows->spacing(), 9);
    // With no icon and no indent the rows start at the box's margin and take its width.
    auto* row = new ui::Button("row", window);
    group->rows->addFixed(row, 22);
    window.windowLayout()->setRect({0, 0, 300, 100});
    EXPECT_EQ(box->rect(), (ui::Rect{0, 0, 300, 100}));
    // The box is 300 wide with margins of 16 on both sides, which leaves 300 - 16 - 16 = 268 for
    // the row.
    EXPECT_EQ(row->rect(), (ui::Rect{16, 13, 268, 22}));
}

TEST_F(CompositeWidgets, ACaptionSitsAboveTheBoxWithFourUnitsOfRoom) {
    auto* group = new ui::GroupWidget("Tone", "", 0, window);
    window.setWidget(group);
    EXPECT_EQ(group->accessibilityName(), "Tone");
    ui::BoxLayout* own = group->widgetLayout();
    // The three children are the label, a spacer and the box, in that order.
    ASSERT_EQ(own->childCount(), 3u);
    auto* label = dynamic_cast<ui::Label*>(own->child(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Tone");
    EXPECT_TRUE(own->child(1)->isSpace());
    // The box is the one that stretches, so it takes the height left by the label and the spacer.
    // If the label were 15 high, the box would start at 19 and be 150 - 19 = 131 high.
    EXPECT_EQ(own->child(2)->grow().stretch(), 1);
    window.windowLayout()->setRect({0, 0, 200, 150});
    const float lh = float(label->defaultHeight());
    EXPECT_EQ(label->rect(), (ui::Rect{0, 0, 200, lh}));
    EXPECT_EQ(own->child(2)->widget()->rect(), (ui::Rect{0, lh + 4, 200, 150 - lh - 4}));
}

TEST_F(CompositeWidgets, AGroupRowPutsItsCaptionAboveTheObjectInsideTheBoxMargins) {
    auto* group = new ui::GroupWidget("", "", 0, window);
    auto* button = new ui::Button("b", window);
    group->addRow(button, "Level", 60);
    auto* root = new ui::VLayout(&window);
    root->addFixed(group, 150);
    window.setWindowLayout(root);
    root->setRect({0, 0, 200, 150});
    // One call to addRow adds three children to the rows: the caption, a spacer and the object.
    ASSERT_EQ(group->rows->childCount(), 3u);
    auto* label = dynamic_cast<ui::Label*>(group->rows->child(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Level");
    const float lh = float(label->defaultHeight());
    // The caption takes the full inner width, 200 - 16 - 16 = 168, while the button keeps the 60
    // passed to addRow.
    EXPECT_EQ(label->rect(), (ui::Rect{16, 13, 168, lh}));
    EXPECT_EQ(button->rect(), (ui::Rect{16, 13 + lh + 4, 60, float(button->defaultHeight())}));
}

TEST_F(CompositeWidgets, AnIndentOrAnIconColumnComesBeforeTheRows) {
    auto* indented = new ui::GroupWidget("", "", 20, window);
    auto* withIcon = new ui::GroupWidget("", "symbol:cross", 20, window);
    auto* root = new ui::VLayout(&window);
    root->addFixed(indented, 100);
    // The second group starts at y = 100, which is why its icon is expected below that offset.
    root->addFixed(withIcon, 100);
    window.setWindowLayout(root);
    // Gives the layout inside the box. It takes the group's first child for the box, which holds
    // only without a caption, as a caption would come first.
    const auto inside = [](ui::GroupWidget* g) {
        return g->widgetLayout()->child(0)->widget()->widgetLayout();
    };
    auto* indentedRow = new ui::Button("a", window);
    indented->rows->addFixed(indentedRow, 22);
    auto* iconRow = new ui::Button("b", window);
    withIcon->rows->addFixed(iconRow, 22);
    root->setRect({0, 0, 300, 200});
    // 16 units of margin and the 20-unit spacer: the rows start 36 units in.
    EXPECT_TRUE(inside(indented)->child(0)->isSpace());
    // The width is what remains of 300 after 36 on the left and the margin of 16 on the right:
    // 248.
    EXPECT_EQ(indentedRow->rect(), (ui::Rect{36, 13, 248, 22}));
    auto* column = static_cast<ui::Layout*>(inside(withIcon)->child(0));
    auto* icon = dynamic_cast<ui::Icon*>(column->child(0)->widget());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, 32);
    // The icon sits inside its column's margins; the rows follow the column.
    EXPECT_EQ(icon->rect().x, 16 + 22);
    EXPECT_EQ(icon->rect().y, 100 + 13 + 3);
    // With an icon 32 wide the column is 22 + 32 + 38 = 92, so the rows start at 16 + 92 = 108.
    EXPECT_EQ(column->defaultWidth(), 22 + icon->defaultWidth() + 38);
    EXPECT_EQ(iconRow->rect().x, float(16 + column->defaultWidth()));
}

TEST_F(CompositeWidgets, HidingAGroupHidesItsRowsAndShowingRestoresThoseThatWereShown) {
    auto* group = new ui::GroupWidget("G", "", 0, window);
    auto* a = new ui::Button("a", window);
    auto* b = new ui::Button("b", window);
    group->rows->addFixed(a, 22);
    group->rows->addFixed(b, 22);
    window.setWidget(group);
    // b must be hidden on its own before the group is. Showing the group again then has to tell it
    // apart from a, which was hidden only through the group.
    b->setVisible(false);
    group->setVisible(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    group->setVisible(true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(CompositeWidgets, ABoxWidgetDrawsFocusedWhileAChildHoldsTheFocus) {
    auto* box = new ui::BoxWidget(window);
    EXPECT_FALSE(box->isTransparent());
    auto* child = new ui::Button("child", window);
    box->widgetLayout()->addFixed(child, 40);
    window.setWidget(box);
    box->setRect({0, 0, 100, 30});
    // The outline depends on the theme, so the test fixes it before drawing.
    testApp.app().setTheme(ui::FlatTheme);
    // Gives the shape of the first stroke, or an empty string if nothing was stroked.
    const auto outline = [&] {
        kvtest::RecordingPainter recorder;
        box->draw(recorder.painter(), box->localRect());
        for (const kvtest::PaintCall& call : recorder.calls())
            if (call.op == "stroke")
                return call.shape;
        return std::string();
    };
    EXPECT_EQ(outline(), "rounded");
    window.setFocusWidget(child);
    // The focus widget is the child, but the box reports itself focused too, and its outline
    // follows from that.
    EXPECT_TRUE(box->isFocused());
    EXPECT_EQ(outline(), "rect") << "a focused box has a square focus border in Flat";
}

TEST_F(CompositeWidgets, ACompositeWithoutLayoutHasTheBaseSizesAndAnUnplacedLayoutDiesWithIt) {
    ui::CompositeWidget bare(window);
    // With no layout to ask, the widget falls back to 90 by 22.
    EXPECT_EQ(bare.defaultWidth(), 90);
    EXPECT_EQ(bare.defaultHeight(), 22);
    EXPECT_TRUE(bare.isTransparent());
    // This box was given to no window or layout, so the test deletes it itself. Nothing is
    // asserted; the deletion is the check.
    auto* loose = new ui::BoxWidget(window);
    delete loose; // its layout, never adopted, goes with it
}

TEST_F(CompositeWidgets, TheGroupBoxIsAFaintRoundedRectangleByTheme) {
    // The outline of a 100 by 50 box is inset by half its line width of 1: it starts at 0.5 and
    // measures 99 by 49. Only the number after the size changes with the theme.
    const std::pair<int, std::string> cases[] = {
        {ui::FlatTheme, "stroke rounded 0.5 0.5 99 49 0 w=1 square"},
        {ui::ThreeDTheme, "stroke rounded 0.5 0.5 99 49 3.2 w=1 square"},
        {ui::RoundedTheme, "stroke rounded 0.5 0.5 99 49 4.18 w=1 square"},
    };
    for (const auto& [theme, stroke] : cases) {
        testApp.app().setTheme(theme);
        kvtest::RecordingPainter recorder;
        ui::DrawGroupBox(recorder.painter(), {0, 0, 100, 50});
        // The calls are indexed below, so a different count has to stop the test here. The fill
        // comes first and the stroke is drawn over it.
        ASSERT_EQ(recorder.calls().size(), 2u);
        EXPECT_EQ(std::get<ui::ColorBrush>(recorder.calls()[0].paint).color, ui::Black(8 / 255.0f));
        EXPECT_EQ(recorder.calls()[1].describe(), stroke);
    }
}

} // namespace
