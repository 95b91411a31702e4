/*
 * Checks sizes, rectangles and polygons with inputs small enough to work out by hand. Rectangles
 * are written as x, y, width and height, with y growing downward, and comparing them whole checks
 * origin and extent together. Whole-number centring cuts toward zero while pixelized rounds down,
 * a difference that shows only at negative values.
 */
#include "core/graphics/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, FittedToKeepsTheAspectInsideTheTarget) {
    const ui::Size fitted = ui::Size{100, 100}.fittedTo({100, 50});
    EXPECT_FLOAT_EQ(fitted.width, 50);
    EXPECT_FLOAT_EQ(fitted.height, 50);
    // The scale is the smaller of 10/2 and 10/1, so a size is enlarged as well as shrunk.
    const ui::Size grown = ui::Size{2, 1}.fittedTo({10, 10});
    EXPECT_FLOAT_EQ(grown.width, 10);
    EXPECT_FLOAT_EQ(grown.height, 5);
}

TEST(Geometry, SetWidthAndHeightMoveTheOriginByTheAlignment) {
    struct Case {
        int align;
        float origin;
    };
    // Old extent 10, new extent 3: the difference is 7.
    for (const Case c : {Case{0, 1}, Case{1, 4}, Case{2, 4.5f}, Case{3, 8}}) {
        // Alignment 0 keeps the near edge, 1 adds 3.5 cut to 3, 2 adds the exact 3.5, and 3 adds
        // all 7, which keeps the far edge at 11.
        ui::Rect r{1, 1, 10, 10};
        r.setWidth(3, ui::Horizontal_Align(c.align));
        r.setHeight(3, ui::Vertical_Align(c.align));
        EXPECT_EQ(r, (ui::Rect{c.origin, c.origin, 3, 3})) << "alignment " << c.align;
    }
}

TEST(Geometry, WholeNumberCentringCutsTowardZero) {
    ui::Rect r{0, 0, 10, 10};
    r.setWidth(13, ui::HCenterWhole); // -1.5 becomes -1
    EXPECT_FLOAT_EQ(r.x, -1);
}

TEST(Geometry, SetWidthCentresWithAndWithoutTruncation) {
    ui::Rect whole{0, 0, 15, 10};
    whole.setWidth(10, ui::HCenterWhole);
    EXPECT_FLOAT_EQ(whole.x, 2);
    ui::Rect exact{0, 0, 15, 10};
    exact.setWidth(10, ui::HCenter);
    EXPECT_FLOAT_EQ(exact.x, 2.5f);
}

TEST(Geometry, PixelizedRoundsTheOriginDownAndReachesTheFarEdges) {
    EXPECT_EQ((ui::Rect{0.5f, 0.5f, 10.2f, 10.2f}.pixelized()), (ui::Rect{0, 0, 11, 11}));
    EXPECT_EQ((ui::Rect{1.6f, 0, 2.4f, 1}.pixelized()), (ui::Rect{1, 0, 3, 1}));
    // x runs from -0.5 to 0.5 and widens to -1 and 1, so the width becomes 2 although the input is
    // 1 wide.
    EXPECT_EQ((ui::Rect{-0.5f, 2, 1, 1.5f}.pixelized()), (ui::Rect{-1, 2, 2, 2}));
}

TEST(Geometry, DegPointRunsCounterClockwiseOnScreen) {
    const ui::Rect r{0, 0, 20, 10}; // centre (10, 5), radius 5 x factor
    const ui::Point east = r.getDegPoint(0, 1);
    EXPECT_FLOAT_EQ(east.x, 15);
    EXPECT_FLOAT_EQ(east.y, 5);
    const ui::Point north = r.getDegPoint(90, 2); // up on screen, radius 10
    EXPECT_NEAR(north.x, 10, 1e-5);
    EXPECT_NEAR(north.y, -5, 1e-5);
}

TEST(Geometry, SquaredCentresTheLargestSquareWithWholeOffsets) {
    EXPECT_EQ((ui::Rect{0, 0, 30, 24}.squared()), (ui::Rect{3, 0, 24, 24}));
    EXPECT_EQ((ui::Rect{1, 1, 10, 15}.squared()), (ui::Rect{1, 3, 10, 10})); // 2.5 cut to 2
}

TEST(Geometry, ToLocalRectStartsAtTheOrigin) {
    EXPECT_EQ((ui::Size{7, 3}.toLocalRect()), (ui::Rect{0, 0, 7, 3}));
}

TEST(Geometry, PolygonContainmentIsEvenOdd) {
    const ui::Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(ui::poly_contains(square, {5, 5}));
    EXPECT_FALSE(ui::poly_contains(square, {15, 5}));
    EXPECT_FALSE(ui::poly_contains(square, {5, -1}));
    // A bow tie: the crossing in the middle, two lobes inside.
    const ui::Point bow[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    // A ray to the left from (2, 5) crosses one edge, which is odd and so inside; a ray to the
    // right from (5, 2) crosses two, so that point is outside.
    EXPECT_TRUE(ui::poly_contains(bow, {2, 5}));
    EXPECT_FALSE(ui::poly_contains(bow, {5, 2}));
    EXPECT_FALSE(ui::poly_contains({}, {0, 0}));
}

TEST(Geometry, PolygonBoundsStartTheFarEdgesAtZero) {
    const ui::Point points[] = {{2, 3}, {8, 1}, {5, 9}};
    EXPECT_EQ(ui::poly_bounds(points), (ui::Rect{2, 1, 6, 8}));
    const ui::Point negative[] = {{-4, -2}, {-1, -6}};
    // No point lies beyond the starting far edges of 0, so the size is 4 x 6 and not the 3 x 4
    // that the points span.
    EXPECT_EQ(ui::poly_bounds(negative), (ui::Rect{-4, -6, 4, 6}));
}
