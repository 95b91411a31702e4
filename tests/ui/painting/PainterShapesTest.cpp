/*
 * Draws shapes and text through a recording painter and compares the backend calls it collects
 * with geometry worked out by hand. A drawing test builds its own recorder, sets the paint or font
 * it needs, draws, then reads the calls in the order they were issued. Computed paths are checked
 * point by point, exact ones as a described string. The text tests install the fake painting
 * platform before they set a font, because the expected sizes rest on its fixed character widths.
 */
#include "support/ui/FakePainting.h"
#include "ui/painting/PaintStyle.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

#include <cmath>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;
using Segment = ui::Path::Segment;

namespace {

const Color kInk = Color::fromRgb(10, 20, 30);

// Compares with a tolerance because points on a circle come out inexact: the cosine of 90 degrees,
// taken in radians, is not quite 0.
void ExpectPoint(ui::Point actual, ui::Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// Lives at namespace scope because the theme source is a function without arguments, so the test
// can only steer it through a global.
int g_theme = 0;
int CurrentTheme() {
    return g_theme;
}

} // namespace

TEST(PainterShapes, ArcStartsOnTheCircleAndTurnsCounterClockwiseOnScreen) {
    RecordingPainter rec;
    rec.painter().setColor(kInk);
    // The circle has its centre at 10,5 and a radius of 5, half the shorter side, so 0 degrees
    // lies at 10+5,5 and 90 degrees at 10,5-5.
    rec.painter().drawArc({0, 0, 20, 10}, 0, 90, 2, ui::EdgeRounded);
    ASSERT_EQ(rec.calls().size(), 1u); // stroked only: nothing filled
    const kvtest::PaintCall& call = rec.calls()[0];
    EXPECT_EQ(call.op, "stroke");
    EXPECT_TRUE(call.rounded);
    ASSERT_EQ(call.segments.size(), 2u);
    ExpectPoint(call.segments[0].to, {15, 5}, "start at 0 degrees");
    ExpectPoint(call.segments[1].c1, {10, 5}, "centre");
    ExpectPoint(call.segments[1].to, {10, 0}, "end at 90 degrees: up on screen");
    EXPECT_TRUE(call.segments[1].negative);
}

TEST(PainterShapes, PieIsAClosedFilledWedgeWithSquareEdges) {
    RecordingPainter rec;
    rec.painter().setColor(kInk);
    rec.painter().setFillColor(kInk);
    // The second angle is a sweep, not an end: 90 plus 90 ends the wedge at 180 degrees, the point
    // 0,5.
    rec.painter().drawPie({0, 0, 10, 10}, 90, 90, 1);
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].op, "fill");
    EXPECT_FALSE(rec.calls()[1].rounded);
    const auto& s = rec.calls()[0].segments;
    ASSERT_EQ(s.size(), 4u);
    ExpectPoint(s[0].to, {5, 5}, "centre");
    ExpectPoint(s[1].to, {5, 0}, "top");
    ExpectPoint(s[2].to, {0, 5}, "left, a quarter turn on");
    EXPECT_EQ(s[3].kind, Segment::Close);
}

TEST(PainterShapes, PolygonsAreClosedAndRoundedPolygonsRoundEveryCorner) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setFillColor(kInk);
    const ui::Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    p.drawPolygon(square, 1);
    EXPECT_EQ(rec.described(), (Lines{"fill path M 0 0 L 10 0 L 10 10 L 0 10 Z"}));
    rec.clear();
    p.drawRoundedPolygon(square, 1, 2);
    const auto& s = rec.calls().at(0).segments;
    // Begins 2 from the second point towards the first, then a line and a curve per corner.
    ASSERT_EQ(s.size(), 1u + 4 * 2 + 1);
    // The corner at 10,0 is cut 2 before it, at 8,0. The path already begins there, so the first
    // line has no length.
    ExpectPoint(s[0].to, {8, 0}, "start");
    ExpectPoint(s[1].to, {8, 0}, "into the second point's corner");
    ExpectPoint(s[2].to, {10, 2}, "out of it");
    // Segments 3 to 6 round the corners at 10,10 and 0,10, which leaves 7 and 8 for the first
    // point.
    ExpectPoint(s[7].to, {0, 2}, "into the first point's corner, last");
    ExpectPoint(s[8].to, {2, 0}, "out of it");
    EXPECT_EQ(s[9].kind, Segment::Close);
}

TEST(PainterShapes, StraightLineMembersDrawOneLine) {
    RecordingPainter rec;
    rec.painter().setColor(kInk);
    // The fixed coordinate comes first, then the two ends, which keep the order given: the
    // vertical line runs from 8 up to 2.
    rec.painter().drawHLine(3, 1, 9, 2);
    rec.painter().drawVLine(4, 8, 2, 1);
    EXPECT_EQ(rec.described(),
              (Lines{"stroke line 1 3 9 3 w=2 square", "stroke line 4 8 4 2 w=1 square"}));
}

TEST(PainterShapes, PathWidthZeroOnlyFillsTheFilledSubPaths) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setColor(kInk);
    p.setFillColor(kInk);
    ui::Path path;
    path.begin({0, 0}, ui::PathFilled);
    path.lineTo({1, 0});
    path.begin({5, 5}, ui::PathStroked);
    path.lineTo({6, 5});
    // Pen and fill are both set, so the missing stroke is due to the zero width alone; the
    // sub-path begun as stroked stays out of the fill too.
    p.drawPath(path, 0, ui::EdgeSquare);
    EXPECT_EQ(rec.described(), (Lines{"fill path M 0 0 L 1 0"}));
    rec.clear();
    p.drawPath(ui::Path(), 1, ui::EdgeSquare);
    EXPECT_TRUE(rec.calls().empty());
}

TEST(PainterShapes, ThemedEdgesAreRoundOnlyInTheThreeDAndRoundedThemes) {
    EXPECT_TRUE(ui::IsEdgeStyleRounded(ui::EdgeRounded));
    EXPECT_FALSE(ui::IsEdgeStyleRounded(ui::EdgeSquare));
    EXPECT_FALSE(ui::IsEdgeStyleRounded(ui::EdgeStyle(7)));
    ui::SetThemeSource(&CurrentTheme);
    for (const auto& [theme, rounded] :
         {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}, std::pair{3, true}}) {
        g_theme = theme;
        EXPECT_EQ(ui::IsEdgeStyleRounded(ui::EdgeThemed), rounded) << "theme " << theme;
    }
    // Clearing the source also keeps later tests from reading g_theme, which the loop leaves at 3.
    ui::SetThemeSource(nullptr);
    EXPECT_TRUE(ui::IsEdgeStyleRounded(ui::EdgeThemed)); // the current look's Rounded theme
}

TEST(PainterShapes, EmbossedTextIsOffsetByTheWholeUiScale) {
    kvtest::ScopedFakePainting painting;
    // The offset is the scale cut to a whole number: 1.09 gives 1 and 2.5 gives 2.
    for (const auto& [scale, offset] : {std::pair{1.09f, 1.0f}, std::pair{2.5f, 2.0f}}) {
        RecordingPainter rec(scale);
        rec.painter().setFont(ui::Font("Fake Sans", 12, 400));
        rec.painter().draw3dText({10, 10, 100, 20}, "abc", ui::TextLeft | ui::TextTop, kInk, {});
        // Two runs of save, clip, text and restore: calls 0 to 3 are the shadow, 4 to 7 the text
        // drawn over it.
        ASSERT_EQ(rec.calls().size(), 8u);
        EXPECT_EQ(rec.calls()[1].describe(), "clip " + std::to_string(int(10 + offset)) + " " +
                                                 std::to_string(int(10 + offset)) + " 100 20");
        EXPECT_EQ(rec.calls()[2].run.color, Color::fromRgb(0, 0, 0, 128));
        EXPECT_EQ(rec.calls()[5].describe(), "clip 10 10 100 20");
        EXPECT_EQ(rec.calls()[6].run.color, kInk);
        // No colour was set on this painter, so the pen found here is the one draw3dText left
        // behind.
        EXPECT_EQ(rec.painter().pen(), ui::Brush(ui::ColorBrush{kInk}));
    }
}

TEST(PainterShapes, TextAtAPointTakesItsOwnWidthAndTheFontHeight) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec;
    rec.painter().setFont(ui::Font("Fake Sans", 13, 400)); // 6.5 a character, lines 16.25
    rec.painter().setColor(kInk);
    rec.painter().drawTextAt({3, 4}, "abc");
    // 3 x 6.5 = 19.5 and 16.25 are both rounded up, so the clip of 20 by 17 cannot cut a fraction
    // off the text.
    EXPECT_EQ(rec.painter().getTextWidth("abc"), 20);
    EXPECT_EQ(rec.painter().getFontHeight(), 17);
    EXPECT_EQ(rec.described(), (Lines{"save", "clip 3 4 20 17", "text 3 4 20 17 abc", "restore"}));
}
