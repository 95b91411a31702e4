/*
 * Checks the shorthand calls that add cells, rows, captions and separators to a box layout. Some
 * of them wrap the object in an inner layout, so the tests look at the children that were created
 * as well as at the rects after placement. Each test adds objects to a local layout, sets its rect
 * and compares the results; some then change a default size and reposition. Widgets are created
 * with plain new and handed to the layout. Fake painting is active throughout the fixture, so
 * expected label heights are read from the labels instead of being written as numbers.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Label.h"
#include "ui/windows/WindowPrivate.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kvtest::SizedWidget;

// The members are built in the order declared, so the fake painting is in place before the app and
// the window exist, and goes last.
class LayoutBuildersTest : public testing::Test {
protected:
    void SetUp() override { window.priv().uiScale = 1; }
    // The caller must add the result to a layout, since nothing here deletes it.
    SizedWidget* widget(int w = 40, int h = 20) { return new SizedWidget(window, w, h); }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    ui::Window window;
};

// A cell 22 high in a row of 40 leaves 18, so the offsets are 0, 9 and 18. A cell 30 wide in a
// column of 100 leaves 70, which gives 0, 35 and 70. The values 1 and 2 both put the object in the
// middle.
TEST_F(LayoutBuildersTest, AlignedCellsPushTheObjectToTheStartTheMiddleOrTheEnd) {
    struct Case {
        int align;
        ui::Rect inRow;    // a 30 by 22 cell in a row 40 high
        ui::Rect inColumn; // a 30 by 22 cell in a column 100 wide
    };
    const Case cases[] = {
        {0, {0, 0, 30, 22}, {0, 0, 30, 22}},
        {1, {0, 9, 30, 22}, {35, 0, 30, 22}},
        {2, {0, 9, 30, 22}, {35, 0, 30, 22}},
        {3, {0, 18, 30, 22}, {70, 0, 30, 22}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.align);
        ui::HLayout row(&window);
        SizedWidget* a = widget();
        // The size differs from the widget's default of 40 by 20, so a builder that ignored the
        // argument would fail.
        row.addFixedWithSize(a, ui::DynSize(30, 22), ui::Vertical_Align(test.align), window);
        row.setRect({0, 0, 200, 40});
        EXPECT_EQ(a->rect(), test.inRow);

        ui::VLayout column(&window);
        SizedWidget* b = widget();
        column.addFixedWithSize(b, ui::DynSize(30, 22), ui::Horizontal_Align(test.align), window);
        column.setRect({0, 0, 100, 50});
        EXPECT_EQ(b->rect(), test.inColumn);
    }
}

TEST_F(LayoutBuildersTest, AWrapperHasTheCallersScalerNoMarginsNoSpacingAndAlignmentSpacers) {
    ui::HLayout row(&window);
    // Spacing and margins are set on the outer row so that the checks below would notice a wrapper
    // that copied them.
    row.setSpacing(5);
    row.setMargins({1, 1, 1, 1});
    SizedWidget* a = widget();
    row.addFixedWithSize(a, ui::DynSize(30, 22), ui::VCenterWhole, window);
    ASSERT_EQ(row.childCount(), 1u);
    // Aligning across a row needs a layout that runs the other way, hence a column around the
    // object.
    auto* column = dynamic_cast<ui::VLayout*>(row.child(0));
    ASSERT_NE(column, nullptr);
    // With the same scaler, units inside the wrapper become the same number of pixels as in the
    // row.
    EXPECT_EQ(column->scaler(), row.scaler());
    EXPECT_EQ(column->spacing(), 0);
    EXPECT_EQ(column->margins().left, 0);
    // A spacer stands on either side of the object. Code that walks the children must expect these
    // extra items.
    ASSERT_EQ(column->childCount(), 3u);
    EXPECT_TRUE(column->child(0)->isSpace());
    EXPECT_EQ(column->child(1)->widget(), a);
    EXPECT_TRUE(column->child(2)->isSpace());
    // The stretching spacer takes up spare height above the object, which is what moves it away
    // from the top.
    EXPECT_EQ(column->child(0)->grow().stretch(), 1);
}

// The centred cell starts at (40 - 20) / 2 = 10, and the right-aligned one at 100 - 40 = 60.
TEST_F(LayoutBuildersTest, CellsTakeTheObjectsDefaultSize) {
    ui::HLayout row(&window);
    SizedWidget* a = widget(40, 20);
    row.addCell(a, ui::VCenterWhole, window);
    ui::VLayout column(&window);
    SizedWidget* b = widget(40, 20);
    column.addCell(b, ui::Right, window);
    row.setRect({0, 0, 100, 40});
    column.setRect({0, 0, 100, 40});
    EXPECT_EQ(a->rect(), (ui::Rect{0, 10, 40, 20}));
    EXPECT_EQ(b->rect(), (ui::Rect{60, 0, 40, 20}));
}

// In the row, the fixed 30 leaves 80 of 110, split 1 to 3 into 20 and 60. In the column, the fixed
// 22 leaves 80 of 102, split the same way. The stretching share replaces the default along the
// direction, so b is 20 wide despite its default of 40; across it, the default or the given size
// holds.
TEST_F(LayoutBuildersTest, UnalignedFormsPutTheObjectAtTheStartOfItsWrapper) {
    ui::HLayout row(&window);
    SizedWidget* a = widget();
    row.addFixedWithSize(a, ui::DynSize(30, 22));
    SizedWidget* b = widget(40, 12);
    row.addExpandedRow(b, ui::Stretch(1));
    SizedWidget* c = widget();
    row.addExpandedWithHeight(c, 15, ui::Stretch(3));
    row.setRect({0, 0, 110, 40});
    EXPECT_EQ(a->rect(), (ui::Rect{0, 0, 30, 22}));
    EXPECT_EQ(b->rect(), (ui::Rect{30, 0, 20, 12}));
    EXPECT_EQ(c->rect(), (ui::Rect{50, 0, 60, 15}));

    ui::VLayout column(&window);
    SizedWidget* d = widget();
    column.addFixedWithSize(d, ui::DynSize(30, 22));
    SizedWidget* e = widget(40, 12);
    column.addExpandedColumn(e, ui::Stretch(1));
    SizedWidget* f = widget();
    column.addExpandedWithWidth(f, 15, ui::Stretch(3));
    column.setRect({0, 0, 100, 102});
    EXPECT_EQ(d->rect(), (ui::Rect{0, 0, 30, 22}));
    EXPECT_EQ(e->rect(), (ui::Rect{0, 22, 40, 20}));
    EXPECT_EQ(f->rect(), (ui::Rect{0, 42, 15, 60}));
}

TEST_F(LayoutBuildersTest, RowsFollowTheObjectsDefaultHeightAtEveryPlacement) {
    ui::VLayout column(&window);
    SizedWidget* a = widget(40, 20);
    column.addRow(a);
    SizedWidget* b = widget(40, 10);
    column.addRowWithWidth(b, 50);
    // A plain row adds the object directly, with no wrapper around it.
    EXPECT_EQ(column.child(0)->widget(), a);
    column.setRect({0, 0, 100, 100});
    EXPECT_EQ(a->rect(), (ui::Rect{0, 0, 100, 20}));
    EXPECT_EQ(b->rect(), (ui::Rect{0, 20, 50, 10}));
    // The defaults change without any notice to the layout, so repositioning has to ask the
    // widgets again. The second row also moves, from 20 to 30, because the first one grew.
    a->defaultH = 30;
    b->defaultH = 14;
    column.reposition();
    EXPECT_EQ(a->rect(), (ui::Rect{0, 0, 100, 30}));
    EXPECT_EQ(b->rect(), (ui::Rect{0, 30, 50, 14}));
}

// The inner layout becomes the child itself instead of being wrapped. Its row is 25 high, taken
// from the widget inside, and spans the full 100, while that widget keeps its fixed 40.
TEST_F(LayoutBuildersTest, ALayoutIsAddedAsItselfAndSizedByItsDefaultSize) {
    ui::VLayout column(&window);
    auto* inner = new ui::HLayout(&window);
    SizedWidget* a = widget(40, 25);
    inner->addFixed(a, 40);
    column.addRow(inner);
    EXPECT_EQ(column.child(0), inner);
    column.setRect({0, 0, 100, 100});
    EXPECT_EQ(inner->rect(), (ui::Rect{0, 0, 100, 25}));
    EXPECT_EQ(a->rect(), (ui::Rect{0, 0, 40, 25}));
}

TEST_F(LayoutBuildersTest, ACaptionSitsFourUnitsAboveItsRowWithNoSpacingAroundTheRoom) {
    ui::VLayout column(&window);
    // Not 0, so that the test can tell where spacing applies: none beside the 4 unit room, 5
    // between the two rows.
    column.setSpacing(5);
    SizedWidget* a = widget(40, 20);
    column.addRow(a, "Tone", 50, window);
    SizedWidget* b = widget(40, 10);
    column.addRow(b);
    // The captioned row adds three items, the label, the room and the object's row; the plain row
    // adds the fourth.
    ASSERT_EQ(column.childCount(), 4u);
    auto* label = dynamic_cast<ui::Label*>(column.child(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Tone");
    EXPECT_TRUE(column.child(1)->isSpace());
    column.setRect({0, 0, 100, 200});
    const int lh = label->defaultHeight();
    // With a height of 0 the positions below would hold even if the label took no room.
    EXPECT_GT(lh, 0);
    // The label spans the full column, while the width of 50 applies to the object below it.
    EXPECT_EQ(label->rect(), (ui::Rect{0, 0, 100, float(lh)}));
    EXPECT_EQ(column.child(1)->widget()->rect(), (ui::Rect{0, float(lh), 100, 4}));
    EXPECT_EQ(a->rect(), (ui::Rect{0, float(lh + 4), 50, 20}));
    EXPECT_EQ(b->rect(), (ui::Rect{0, float(lh + 4 + 20 + 5), 100, 10}));
}

TEST_F(LayoutBuildersTest, AVerticalLabelTakesAGivenLabelAndFollowsItsHeight) {
    ui::VLayout column(&window);
    auto* label = new ui::Label("Level", window);
    column.addVerticalLabel(label);
    SizedWidget* a = widget(40, 20);
    column.addRow(a);
    column.setRect({0, 0, 100, 200});
    const float lh = float(label->defaultHeight());
    EXPECT_EQ(a->rect(), (ui::Rect{0, lh + 4, 100, 20}));
    label->setTextStyle(2.0f, 0);
    column.reposition();
    // Makes sure the new style really changed the height; otherwise the next check would pass
    // without any movement.
    EXPECT_GT(float(label->defaultHeight()), lh);
    EXPECT_EQ(a->rect().y, float(label->defaultHeight() + 4));
}

TEST_F(LayoutBuildersTest, ACaptionAtALabelWidthLeavesTheRestOfTheRowToTheObject) {
    ui::VLayout column(&window);
    SizedWidget* a = widget(40, 30);
    column.addRow("Name", 35, a, window);
    SizedWidget* b = widget(40, 10);
    column.addRow(b);
    // Here the caption and the object share one row, so the column has one child for them instead
    // of three.
    ASSERT_EQ(column.childCount(), 2u);
    column.setRect({0, 0, 100, 200});
    auto* row = static_cast<ui::Layout*>(column.child(0));
    auto* label = dynamic_cast<ui::Label*>(row->child(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Name");
    // The row is as high as the taller of the two, and both are stretched to that height. The next
    // row therefore starts at h whichever of them is taller.
    const float h = float(std::max(label->defaultHeight(), 30));
    EXPECT_EQ(label->rect(), (ui::Rect{0, 0, 35, h}));
    EXPECT_EQ(a->rect(), (ui::Rect{35, 0, 65, h}));
    EXPECT_EQ(b->rect(), (ui::Rect{0, h, 100, 10}));
}

// The thickness is the scale cut to a whole pixel, but at least 1: 0.8 gives 1 instead of 0, and
// 2.5 gives 2.
TEST_F(LayoutBuildersTest, ASpacerGivesItsPlaceholderAndASeparatorIsOneLineWidthThick) {
    ui::HLayout row(&window);
    ui::DrawableCtrl<ui::Widget>* placeholder = row.addSpacer(window, 8);
    EXPECT_EQ(row.child(0)->widget(), placeholder);
    EXPECT_TRUE(row.child(0)->isSpace());
    struct Case {
        float unit;
        int thickness;
    };
    for (const Case& test : {Case{0.8f, 1}, Case{1.0f, 1}, Case{2.5f, 2}}) {
        SCOPED_TRACE(test.unit);
        window.priv().uiScale = test.unit;
        ui::VLayout column(&window);
        column.addSeparator(window);
        EXPECT_TRUE(column.child(0)->isSpace());
        // The child is passed as the scaler for its own size, so the unit comes from the item in
        // the tree.
        EXPECT_EQ(column.child(0)->grow().fixed(*column.child(0)), test.thickness);
    }
}

// The colour changes after the separator is added and before it is drawn. Only a separator that
// calls the function while drawing can show the second colour.
TEST_F(LayoutBuildersTest, ASeparatorFillsItselfWithTheColourAskedAtDrawingTime) {
    ui::VLayout column(&window);
    Color colour = Color::fromRgb(200, 0, 0);
    column.addSeparator(window, [&colour] { return colour; });
    column.addSeparator(window);
    kvtest::RecordingPainter rec;
    colour = Color::fromRgb(0, 0, 200);
    // Drawn directly with a given rect, so the column never has to be placed.
    column.child(0)->widget()->draw(rec.painter(), {0, 0, 50, 1});
    column.child(1)->widget()->draw(rec.painter(), {0, 0, 50, 1});
    // Stops the test before the indexing below if a separator drew nothing.
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].describe(), "fill rect 0 0 50 1");
    EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{Color::fromRgb(0, 0, 200)}));
    // The colour used when the caller gives none.
    EXPECT_EQ(rec.calls()[1].paint, ui::Brush(ui::ColorBrush{Color::fromRgb(0, 0, 0, 60)}));
}

} // namespace
