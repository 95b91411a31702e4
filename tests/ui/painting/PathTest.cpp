/*
 * Builds paths by hand and through the drawing helpers, then reads back the recorded sub-paths and
 * segments, so nothing has to be painted. A begin call opens a sub-path and records its starting
 * point as segment 0, so the first drawn piece is at index 1. The corner helper appends a line and
 * a curve to a path already begun, and the rounded top and bottom shapes have two such corners
 * each.
 */
#include "ui/painting/Path.h"
#include "ui/painting/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Segment = ui::Path::Segment;

// The tolerance absorbs float rounding from the angles and the curve constant; the label tells
// which point failed.
void ExpectPoint(ui::Point actual, ui::Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

} // namespace

TEST(Path, ArcTurnsFromTheCurrentPointAboutTheCentre) {
    ui::Path path;
    path.begin({10, 0}, ui::PathStroked);
    // No radius is passed: it is the distance from the current point to the centre, here 10, and
    // the start angle comes from the same point. The turn is given in degrees, but the segment
    // keeps radians.
    path.arcTo(90, {0, 0});
    ExpectPoint(path.currentPoint(), {0, 10}, "end of a quarter turn");
    const Segment& arc = path.subPaths()[0].segments[1];
    EXPECT_EQ(arc.kind, Segment::Arc);
    EXPECT_FLOAT_EQ(arc.radius, 10);
    EXPECT_FLOAT_EQ(arc.startAngle, 0);
    EXPECT_NEAR(arc.endAngle, M_PI / 2, 1e-6);
    EXPECT_FALSE(arc.negative);
    path.arcTo(-90, {0, 0});
    ExpectPoint(path.currentPoint(), {10, 0}, "and back");
    EXPECT_TRUE(path.subPaths()[0].segments[2].negative);
}

TEST(Path, SubPathsKeepTheirFillModeAndCloseOnlyWhenAsked) {
    ui::Path path;
    path.lineTo({5, 5}); // not begun: ignored
    EXPECT_TRUE(path.isEmpty());
    path.begin({0, 0}, ui::PathFilled);
    path.lineTo({4, 0});
    path.end(ui::PathClosed);
    path.begin({9, 9}, ui::PathStroked);
    // The end point comes first and the two control points after it, so the current point is (1,
    // 2) and not (5, 6).
    path.bezierTo({1, 2}, {3, 4}, {5, 6});
    path.end(ui::PathOpen);
    ASSERT_EQ(path.subPaths().size(), 2u);
    EXPECT_EQ(path.subPaths()[0].fill, ui::PathFilled);
    EXPECT_EQ(path.subPaths()[0].segments.back().kind, Segment::Close);
    EXPECT_EQ(path.subPaths()[1].fill, ui::PathStroked);
    EXPECT_EQ(path.subPaths()[1].segments.back().kind, Segment::Bezier);
    ExpectPoint(path.currentPoint(), {1, 2}, "the curve's end");
}

TEST(Path, RoundedCornerUsesTheQuarterCircleConstant) {
    ui::Path path;
    path.begin({0, 10}, ui::PathFilled);
    // The line stops 4 short of the corner. The controls lie 4 x (1 - 0.5523) = 1.7909 from it,
    // which keeps the cubic curve close to a quarter circle.
    ui::AddRoundedCorner(path, {0, 10}, {0, 0}, {10, 0}, 4);
    const auto& segments = path.subPaths()[0].segments;
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1].kind, Segment::Line);
    ExpectPoint(segments[1].to, {0, 4}, "line");
    EXPECT_EQ(segments[2].kind, Segment::Bezier);
    ExpectPoint(segments[2].to, {4, 0}, "curve end");
    ExpectPoint(segments[2].c1, {0, 1.7909f}, "first control");
    ExpectPoint(segments[2].c2, {1.7909f, 0}, "second control");
}

TEST(Path, RoundedCornerNeverUsesMoreThanHalfAnEdge) {
    ui::Path path;
    path.begin({20, 6}, ui::PathFilled);
    // Each edge has its own limit: the short one is 6 long and allows 3, while half of the long
    // one is 10 and leaves the radius of 8 whole.
    ui::AddRoundedCorner(path, {20, 6}, {20, 0}, {40, 0}, 8);
    const auto& segments = path.subPaths()[0].segments;
    ExpectPoint(segments[1].to, {20, 3}, "the middle of the short edge");
    ExpectPoint(segments[2].to, {28, 0}, "the full radius on the long edge");
}

TEST(Path, RoundedTopAndBottomPathsRunRoundTheirCorners) {
    const ui::Path top = ui::TopRoundedPath({0, 0, 20, 10}, 2);
    ASSERT_EQ(top.subPaths().size(), 1u);
    const auto& t = top.subPaths()[0].segments;
    // The start, a line and a curve for each of the two corners, and a last line; no Close segment
    // is added.
    ASSERT_EQ(t.size(), 6u);
    ExpectPoint(t[0].to, {0, 10}, "starts bottom left");
    ExpectPoint(t[1].to, {0, 2}, "up the left edge");
    ExpectPoint(t[2].to, {2, 0}, "round the top-left corner");
    ExpectPoint(t[3].to, {18, 0}, "along the top");
    ExpectPoint(t[4].to, {20, 2}, "round the top-right corner");
    ExpectPoint(t[5].to, {20, 10}, "down to bottom right");
    EXPECT_EQ(top.subPaths()[0].fill, ui::PathFilled);

    const ui::Path bottom = ui::BottomRoundedPath({0, 0, 20, 10}, 2);
    const auto& b = bottom.subPaths()[0].segments;
    ASSERT_EQ(b.size(), 6u);
    ExpectPoint(b[0].to, {0, 0}, "starts top left");
    ExpectPoint(b[2].to, {2, 10}, "round the bottom-left corner");
    ExpectPoint(b[4].to, {20, 8}, "round the bottom-right corner");
    ExpectPoint(b[5].to, {20, 0}, "up to top right");
}
