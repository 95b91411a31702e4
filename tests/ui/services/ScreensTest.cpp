/*
 * Checks the questions asked about screens: whether a point is on one, which work area applies,
 * and how points and frames are brought back into view. Each test describes the screens, window
 * positions and view corners in the fake services and then calls the functions, which answer from
 * them. A screen is given as its full rectangle followed by its work area, and the first in the
 * list is the primary one. When no screen can be found for a point or window, the primary's work
 * area stands in.
 */
#include "ui/services/Screens.h"

#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

// A primary screen with a panel at its top and a second screen to its right.
class ScreensTest : public testing::Test {
protected:
    // The primary's panel takes 30 from the top, while the second screen loses 40 at the bottom.
    // The screens share the edge x = 1280.
    ScreensTest() {
        services.screenList = {{{0, 0, 1280, 1024}, {0, 30, 1280, 994}},
                               {{1280, 0, 1920, 1080}, {1280, 0, 1920, 1040}}};
    }

    kvtest::UiTestApp testApp;
    kvtest::FakeServices& services = testApp.services();
    kvtest::Journal journal = kvtest::NewJournal();
};

void ExpectRect(const ui::Rect& r, float x, float y, float w, float h) {
    EXPECT_EQ(r, (ui::Rect{x, y, w, h}));
}

TEST_F(ScreensTest, APointIsOnTheFirstScreenThatHoldsIt) {
    EXPECT_FALSE(IsPointOffScreen({0, 0}));
    EXPECT_FALSE(IsPointOffScreen({1279.5f, 1023}));
    // Left and top edges belong to a screen, right and bottom edges don't. So x = 1280 is on the
    // second screen, whose height of 1080 still holds 1079, while y = 1024 is already below the
    // first.
    EXPECT_FALSE(IsPointOffScreen({1280, 1079}));
    EXPECT_TRUE(IsPointOffScreen({100, 1024}));
    EXPECT_TRUE(IsPointOffScreen({-1, 10}));
    ExpectRect(GetWorkspaceRect(ui::Point{1500, 10}), 1280, 0, 1920, 1040);
}

TEST_F(ScreensTest, APointLeftOfEveryScreenHasThePrimaryWorkArea) {
    EXPECT_TRUE(IsPointOffScreen({-500, 100}));
    ExpectRect(GetWorkspaceRect(ui::Point{-500, 100}), 0, 30, 1280, 994);
}

TEST_F(ScreensTest, AWindowsWorkAreaIsItsScreensElseThePrimarys) {
    kvtest::TestWindow window("w", journal);
    // The number is an index into the screen list, and -1 stands for a window on no screen.
    services.windowScreens[window.windowId()] = 1;
    ExpectRect(GetWorkspaceRect(window.windowId()), 1280, 0, 1920, 1040);
    // The cast gives the null the window type, as GetWorkspaceRect also accepts a point.
    ExpectRect(GetWorkspaceRect(static_cast<WindowId__*>(nullptr)), 0, 30, 1280, 994);
    services.windowScreens[window.windowId()] = -1;
    ExpectRect(GetWorkspaceRect(window.windowId()), 0, 30, 1280, 994);
}

TEST_F(ScreensTest, APointIsOffMonitorWhenItIsOnAnotherScreenThanTheWindow) {
    kvtest::TestWindow window("w", journal);
    services.windowScreens[window.windowId()] = 0;
    EXPECT_FALSE(IsPointOffMonitor(window.windowId(), {10, 10}));
    EXPECT_TRUE(IsPointOffMonitor(window.windowId(), {1300, 10}));
    EXPECT_TRUE(IsPointOffMonitor(window.windowId(), {-10, 10}));
    // With no screen for the window there is nothing to compare with, so the answer is false even
    // for a point that is on no screen.
    services.windowScreens[window.windowId()] = -1;
    EXPECT_FALSE(IsPointOffMonitor(window.windowId(), {-10, 10}));
}

TEST_F(ScreensTest, AnOffScreenCornerIsPulledBackOneAxisFirst) {
    struct Case {
        ui::Point in, out;
    };
    // A point on a screen is kept even outside the work area, as (1500, 1060) is. Otherwise one
    // coordinate is replaced by that of the primary's work area if this is enough to land on a
    // screen, and both if it isn't: (-500, -500) fails as (0, -500) and as (-500, 30), so it
    // becomes (0, 30).
    const Case cases[] = {
        {{100, 200}, {100, 200}}, // on a screen: kept
        {{-500, 200}, {0, 200}},  // x pulled in
        {{100, -500}, {100, 30}}, // x within a screen's span: y takes the work area's top
        {{1500, 1060}, {1500, 1060}},
        {{-500, -500}, {0, 30}}, // neither axis alone: the work area's origin
        {{5000, 2000}, {0, 30}},
    };
    for (const auto& c : cases) {
        const ui::Point p = FixOffScreenPoint(nullptr, c.in);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

// A frame is brought whole into the work area of the screen its corner lies on, unless it
// reaches onto another screen; one that only touches a neighbour's edge, on any side, does not
// reach onto it.
TEST_F(ScreensTest, AFrameIsKeptWholeOnItsCornersScreenUnlessItReachesOntoAnother) {
    // The primary, with panels at its top and bottom, among neighbours on all four sides.
    services.screenList = {{{0, 0, 1280, 1024}, {0, 30, 1280, 964}},
                           {{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}},
                           {{1280, 0, 1280, 1024}, {1280, 0, 1280, 1024}},
                           {{0, -1024, 1280, 1024}, {0, -1024, 1280, 1024}},
                           {{0, 1024, 1280, 1024}, {0, 1024, 1280, 1024}}};
    // The primary's work area runs from y = 30 to 994. A frame 74 high at 950 would end at 1024,
    // so it moves up to 994 - 74 = 920. One that ends at 1080 crosses the edge at 1024 onto the
    // screen below and stays where it is, as does a frame whose corner is on no screen.
    const struct {
        const char* what;
        ui::Rect frame;
        ui::Point corner;
    } cases[] = {
        {"inside the work area", {100, 500, 200, 100}, {100, 500}},
        {"over the top panel, touching the screen above", {100, 0, 200, 100}, {100, 30}},
        {"over the bottom panel, touching the screen below", {100, 950, 200, 74}, {100, 920}},
        {"past the work area, touching the left screen", {0, 900, 200, 100}, {0, 894}},
        {"past the work area, touching the right screen", {1080, 900, 200, 100}, {1080, 894}},
        {"across the primary and the screen below", {100, 980, 200, 100}, {100, 980}},
        {"across the primary and the screen on the right", {1200, 500, 200, 100}, {1200, 500}},
        {"from the screen on the left across the primary", {-50, 500, 200, 100}, {-50, 500}},
        {"on no screen", {5000, 500, 200, 100}, {5000, 500}},
    };
    for (const auto& c : cases) {
        const ui::Point corner = KeepOnCornersScreen(c.frame);
        EXPECT_EQ(testing::PrintToString(corner.x) + "," + testing::PrintToString(corner.y),
                  testing::PrintToString(c.corner.x) + "," + testing::PrintToString(c.corner.y))
            << c.what;
    }
}

TEST_F(ScreensTest, WindowFramesComeFromThePlatformAndANullWindowSitsAtTheBottom) {
    kvtest::TestWindow window("w", journal);
    services.windowFrames[window.windowId()] = {40, 50, 900, 630};
    ExpectRect(window.windowRect(), 40, 50, 900, 630);
    // A null window gives an empty rectangle at the left of the primary's bottom edge, y = 1024.
    ExpectRect(GetWindowRect(nullptr), 0, 1024, 0, 0);
}

TEST_F(ScreensTest, ViewCoordinatesAreScreenCoordinatesLessTheViewsCorner) {
    kvtest::TestWindow window("w", journal);
    WidgetId__* view = window.widgetId();
    // The view's corner is in screen coordinates, so (130, 70) on the screen is (30, 20) in the
    // view. Results may be negative or fractional, and sizes never change.
    services.viewOrigins[view] = {100, 50};
    const struct {
        WidgetId__* view;
        ui::Rect screen, local;
    } cases[] = {
        {view, {130, 70, 40, 10}, {30, 20, 40, 10}},
        {view, {100, 50, 0, 0}, {0, 0, 0, 0}},
        {view, {90.5f, 0, 5, 6}, {-9.5f, -50, 5, 6}},
        // No view: as if its corner were the screen's origin.
        {nullptr, {130, 70, 40, 10}, {130, 70, 40, 10}},
    };
    // Each row is checked in both directions, for rectangles and for points, so the two
    // conversions have to undo each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_EQ(FromScreen(c.view, c.screen), c.local);
        EXPECT_EQ(ToScreen(c.view, c.local), c.screen);
        EXPECT_EQ(FromScreen(c.view, ui::Point{c.screen.x, c.screen.y}),
                  (ui::Point{c.local.x, c.local.y}));
        EXPECT_EQ(ToScreen(c.view, ui::Point{c.local.x, c.local.y}),
                  (ui::Point{c.screen.x, c.screen.y}));
    }
}

// With no screens listed there is no primary to fall back on, so the rectangles come back empty.
// Conversion without a view still returns its input.
TEST(ScreensWithoutScreens, GiveEmptyAnswers) {
    kvtest::UiTestApp testApp;
    EXPECT_TRUE(IsPointOffScreen({0, 0}));
    ExpectRect(GetWorkspaceRect(ui::Point{0, 0}), 0, 0, 0, 0);
    ExpectRect(GetWindowRect(nullptr), 0, 0, 0, 0);
    EXPECT_EQ(ToScreen(nullptr, ui::Rect{1, 2, 3, 4}), (ui::Rect{1, 2, 3, 4}));
}

} // namespace
