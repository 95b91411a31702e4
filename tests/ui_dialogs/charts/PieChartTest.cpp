/*
 * Paints pie charts into a recording painter and checks the resulting shapes, angles and brushes.
 * The fixture's helper replaces the slices, draws once and turns the recorded fills into start and
 * sweep angles, which tests compare with tables worked out by hand. The raw calls stay in the
 * recorder afterwards, so tests can also look at path segments, translations and gradients. A
 * slice is expected as a path from the centre, and a share equal to the total as an ellipse.
 */
#include "ui_dialogs/charts/PieChart.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;

// One drawn slice: where its arc starts and how far it turns, in degrees counter-clockwise from
// three o'clock (y up), or a full circle.
struct DrawnSlice {
    float start = 0;
    float sweep = 0;
    bool full = false;
};

class PieChartTest : public testing::Test {
protected:
    // A square of 100 puts the centre at (50, 50) with a radius of 50, on which the expected
    // points rest unless a test sets another rectangle.
    PieChartTest() { chart.setRect({0, 0, 100, 100}); }

    // Clears both the slices and the recorder first, so it can be called repeatedly in one test
    // without results piling up.
    std::vector<DrawnSlice> paint(std::vector<int> values) {
        chart.slices.clear();
        for (int value : values)
            chart.slices.push_back({value, Color::fromRgb(200, 40, 40)});
        recorder.clear();
        chart.draw(recorder.painter(), chart.localRect());
        std::vector<DrawnSlice> drawn;
        for (const kvtest::PaintCall& call : recorder.calls()) {
            // Other recorded operations, such as the translations around the drawing, carry no
            // slice.
            if (call.op != "fill")
                continue;
            if (call.shape == "ellipse") {
                drawn.push_back({0, 360, true});
                continue;
            }
            // Only the arc holds the angles. For a second quarter running from -90 to -180 degrees
            // in painter terms, the negated start gives 90 and start minus end gives a sweep of
            // 90.
            for (const ui::Path::Segment& s : call.segments) {
                if (s.kind != ui::Path::Segment::Arc)
                    continue;
                // The painter's angles grow clockwise on screen (y down).
                drawn.push_back({-s.startAngle / kDegree, (s.startAngle - s.endAngle) / kDegree});
            }
        }
        return drawn;
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    PieChart chart{window};
    kvtest::RecordingPainter recorder;
};

TEST_F(PieChartTest, IsATransparentWidgetOutsideTheTabOrderThatStartsEmpty) {
    EXPECT_TRUE(chart.isTransparent());
    EXPECT_FALSE(chart.isTabStop());
    EXPECT_TRUE(chart.slices.empty());
    EXPECT_TRUE(paint({}).empty());
    // Looks at the raw calls as well, since the helper would leave out anything that is not a
    // fill.
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(PieChartTest, SlicesFollowOneAnotherCounterClockwiseFromThreeOClock) {
    struct Case {
        std::vector<int> values;
        std::vector<DrawnSlice> slices;
    };
    // A sweep is 360 times the value over the sum, so 1 of 4 gives 90 degrees. In {3, -4, 5, 1}
    // the sum is 5: the 3 turns 216 degrees, the 5 becomes a full circle and the 1 is never
    // reached. In {-1, 2, 2} the sum is 3 and each 2 turns 240 degrees. A sum of zero draws
    // nothing, which also covers {-2, 2}.
    const Case cases[] = {
        {{1, 1, 2}, {{0, 90}, {90, 90}, {180, 180}}},
        {{1, 3}, {{0, 90}, {90, 270}}},
        {{2, 0, 1, 1}, {{0, 180}, {180, 90}, {270, 90}}},
        {{5}, {{0, 360, true}}},
        {{0, 4, 0}, {{0, 360, true}}},
        // A share equal to the total is the whole circle, and ends the drawing.
        {{3, -4, 5, 1}, {{0, 216}, {0, 360, true}}},
        // A negative share counts in the total but is not drawn, so the rest overlap.
        {{-1, 2, 2}, {{0, 240}, {240, 240}}},
        {{0, 0}, {}},
        {{-2, 2}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<DrawnSlice> drawn = paint(c.values);
        ASSERT_EQ(drawn.size(), c.slices.size()) << testing::PrintToString(c.values);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(testing::PrintToString(c.values) + " slice " + std::to_string(i));
            EXPECT_EQ(drawn[i].full, c.slices[i].full);
            // The remainder ignores whole turns, so a start of -90 counts as equal to 270.
            EXPECT_NEAR(std::remainder(drawn[i].start - c.slices[i].start, 360.0f), 0, 1e-3);
            EXPECT_NEAR(drawn[i].sweep, c.slices[i].sweep, 1e-3);
        }
    }
}

TEST_F(PieChartTest, ASliceStartsWithALineFromTheCentreToItsStartOnTheCircle) {
    paint({1, 1});
    std::vector<const kvtest::PaintCall*> paths;
    for (const kvtest::PaintCall& call : recorder.calls())
        if (call.op == "fill")
            paths.push_back(&call);
    ASSERT_EQ(paths.size(), 2u);
    // The second slice starts at nine o'clock: centre (50, 50), radius 50.
    const std::vector<ui::Path::Segment>& segments = paths[1]->segments;
    // The path needs a move, a line, an arc and a close.
    ASSERT_GE(segments.size(), 4u);
    EXPECT_EQ(segments[0].kind, ui::Path::Segment::Move);
    EXPECT_EQ(segments[0].to, (ui::Point{50, 50}));
    EXPECT_EQ(segments[1].kind, ui::Path::Segment::Line);
    EXPECT_NEAR(segments[1].to.x, 0, 1e-3);
    EXPECT_NEAR(segments[1].to.y, 50, 1e-3);
    EXPECT_EQ(segments.back().kind, ui::Path::Segment::Close);
}

TEST_F(PieChartTest, AWholeShareFillsTheEllipseInscribedInTheWidgetShiftedHalfAPixel) {
    chart.setRect({0, 0, 120, 60});
    paint({3});
    // Comparing the full list also proves the order: the second translation comes after the fill
    // and puts the origin back.
    const std::vector<std::string> expected = {"translate 0.5 0.5", "fill ellipse 0 0 120 60",
                                               "translate -0.5 -0.5"};
    EXPECT_EQ(recorder.described(), expected);
}

TEST_F(PieChartTest, ANonSquareWidgetDrawsSlicesOnTheCircleOfItsShorterSide) {
    chart.setRect({0, 0, 120, 60});
    paint({1, 1});
    for (const kvtest::PaintCall& call : recorder.calls()) {
        if (call.op != "fill")
            continue;
        // The centre is that of the 120 by 60 widget, and the radius is half of the shorter side.
        // Segment 2 is the arc, after the move and the line.
        EXPECT_EQ(call.segments[0].to, (ui::Point{60, 30}));
        EXPECT_FLOAT_EQ(call.segments[2].radius, 30);
    }
}

TEST_F(PieChartTest, EachSliceHasAVerticalGradientOverTheWholeWidgetFromLighterToDarker) {
    const Color colour = Color::fromRgb(100, 150, 200);
    // The second slice keeps the first from becoming a full circle. The first covers just the
    // upper half, yet its gradient must run from 0 to 100, so neighbouring slices share the same
    // shading.
    chart.slices = {{1, colour}, {1, Color::fromRgb(0, 0, 0)}};
    chart.draw(recorder.painter(), chart.localRect());
    const kvtest::PaintCall* first = nullptr;
    for (const kvtest::PaintCall& call : recorder.calls())
        if (call.op == "fill" && first == nullptr)
            first = &call;
    ASSERT_NE(first, nullptr);
    const auto* gradient = std::get_if<ui::GradientBrush>(&first->paint);
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->stops.size(), 2u);
    EXPECT_EQ(gradient->stops[0].color, colour.brighter(1.05));
    // A factor below 1 darkens the colour, so the lower end is the darker one.
    EXPECT_EQ(gradient->stops[1].color, colour.brighter(0.95));
    EXPECT_EQ(gradient->start, (ui::Point{0, 0}));
    EXPECT_EQ(gradient->end, (ui::Point{0, 100}));
}

} // namespace
