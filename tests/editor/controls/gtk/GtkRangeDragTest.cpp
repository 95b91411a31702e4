#include "editor/controls/range/MidiRange.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

namespace {

// A press in the left margin of a range drags its low end with the real pointer through the X
// server's test extension: the pointer is hidden and warped to where the low end lies on the
// work area's width, its travel to the right end gives the maximum, and the release shows it
// again where the press was. The high end stays as it was.
TEST(GtkRangeDragTest, ARealMarginDragMovesTheLowEndAndPutsThePointerBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    int low = -1, high = -1, modeDuringDrag = -1;
    ui::Point pressedAt, anchor, afterwards, warpedTo;
    bool hiddenDuringDrag = false, visibleAfter = false, dragEnded = false;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        RangeInfo info;
        info.title = "Keys";
        info.max = 127;
        info.paramHigh = info;
        auto* range = new MidiRange(window, nullptr, info);
        window.setWidget(range);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        range->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        range->setLowValue(10);
        range->setHighValue(100);
        kvtest::GtkTestApp::settleDisplay();

        // The left margin, beside the bar.
        pressedAt = window.toScreen(ui::Point{8, window.clientSize().height / 2});
        const ui::Rect work = GetWorkspaceRect(pressedAt);
        const int spanStart = int(work.x + 5);
        const int spanEnd = int(work.x + 5 + work.width - 10 - 1);
        anchor = {float(int(spanStart + (spanEnd - spanStart) * 10.0 / 127 + 0.5)), pressedAt.y};
        kvtest::FakePointerMove(int(pressedAt.x), int(pressedAt.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        testApp.runNestedUntil([&] { return range->dragMode() != 0; });
        modeDuringDrag = range->dragMode();
        hiddenDuringDrag = !IsMouseVisible();

        kvtest::FakePointerMove(int(pressedAt.x) + 3, int(pressedAt.y));
        testApp.runNestedUntil([&] { return GetMousePos() == anchor; });
        warpedTo = GetMousePos();
        kvtest::FakePointerMove(spanEnd, int(pressedAt.y));
        testApp.runNestedUntil([&] { return range->value(true) == 127; });
        low = range->value(true);

        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] { return range->dragMode() == 0; });
        dragEnded = range->dragMode() == 0;
        kvtest::GtkTestApp::settleDisplay();
        afterwards = GetMousePos();
        visibleAfter = IsMouseVisible();
        high = range->value(false);
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(modeDuringDrag, 1) << "the low end's hidden-pointer drag";
    EXPECT_TRUE(hiddenDuringDrag);
    EXPECT_EQ(warpedTo, anchor);
    EXPECT_EQ(low, 127);
    EXPECT_EQ(high, 100);
    EXPECT_TRUE(dragEnded);
    EXPECT_EQ(afterwards, pressedAt);
    EXPECT_TRUE(visibleAfter);
}

} // namespace
