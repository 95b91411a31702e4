#include "editor/controls/ctrls/MidiKnob.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"
#include "ui/windows/Window.h"

#include "support/gtk/Canvas.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

namespace {

// A knob that keeps the points of the moves it is given.
class RecordingKnob : public MidiKnob {
public:
    using MidiKnob::MidiKnob;
    void onMouseMove(const MouseEvent& event) override {
        moves.push_back({float(event.x), float(event.y)});
        MidiKnob::onMouseMove(event);
    }
    std::vector<ui::Point> moves;
};

// A knob turned with the real pointer through the X server's test extension: the pointer is
// hidden and warped to where the value lies on the work area's width, its travel to the right
// end gives the maximum, and the release puts it back visible where the press was. The motion
// of the warp itself turns nothing.
TEST(GtkKnobDragTest, ARealDragTurnsTheKnobToTheMaximumAndPutsThePointerBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::vector<int> values;
    ui::Point pressedAt, anchor, afterwards, warpedTo;
    bool hiddenDuringDrag = false, visibleAfter = false, dragEnded = false;
    std::vector<ui::Point> moves;
    ui::Point anchorInWidget, pressedInWidget;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        KnobInfo info;
        info.title = "Reverb";
        info.max = 127;
        auto* knob = new RecordingKnob(window, nullptr, info);
        window.setWidget(knob);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        knob->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        knob->setValue(10);
        knob->connect(knob->valueSignal, [&](int v) { values.push_back(v); });
        kvtest::GtkTestApp::settleDisplay();

        pressedAt = window.toScreen(ui::Point{40, 20});
        const ui::Rect work = GetWorkspaceRect(pressedAt);
        const int spanStart = int(work.x + 5);
        const int spanEnd = int(work.x + 5 + work.width - 10 - 1);
        anchor = {float(int(spanStart + (spanEnd - spanStart) * 10.0 / 127 + 0.5)), pressedAt.y};
        kvtest::FakePointerMove(int(pressedAt.x), int(pressedAt.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        testApp.runNestedUntil([&] { return knob->isDragging(); });
        hiddenDuringDrag = !IsMouseVisible();
        knob->moves.clear();

        kvtest::FakePointerMove(int(pressedAt.x) + 3, int(pressedAt.y));
        testApp.runNestedUntil([&] { return GetMousePos() == anchor; });
        warpedTo = GetMousePos();
        kvtest::FakePointerMove(spanEnd, int(pressedAt.y));
        testApp.runNestedUntil([&] { return knob->value() == 127; });

        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] { return !knob->isDragging(); });
        dragEnded = !knob->isDragging();
        kvtest::GtkTestApp::settleDisplay();
        afterwards = GetMousePos();
        visibleAfter = IsMouseVisible();
        moves = knob->moves;
        anchorInWidget = window.fromScreen(anchor);
        pressedInWidget = window.fromScreen(pressedAt);
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(hiddenDuringDrag);
    EXPECT_EQ(warpedTo, anchor);
    EXPECT_TRUE(dragEnded);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 127);
    EXPECT_EQ(values.front(), 127) << "the warp and its motion turned nothing";
    EXPECT_EQ(afterwards, pressedAt);
    EXPECT_TRUE(visibleAfter);
    for (const ui::Point& p : moves) {
        EXPECT_NE(p, anchorInWidget);
        EXPECT_NE(p, pressedInWidget);
    }
}

// Once drawn by cairo: the knob's angles run counter-clockwise on the screen, so at 64 of
// 0..127 the value arc fills the upper left of the ring (from min up to just past the top) and
// leaves the upper right to the track.
TEST(GtkKnobDragTest, TheValueArcFillsTheRingFromTheLowerLeftUpwards) {
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Pixel upperLeft{}, upperRight{};
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        KnobInfo info;
        info.max = 127;
        auto* knob = new MidiKnob(window, nullptr, info);
        window.setWidget(knob);
        knob->setValue(64);
        // A 100 x 100 knob: the disc's square is (17, 22, 66, 66), the ring's centre line lies
        // 44 from its centre (50, 55).
        kvtest::Canvas canvas(100, 100);
        knob->draw(canvas.painter(), {0, 0, 100, 100});
        upperLeft = canvas.at(19, 24);
        upperRight = canvas.at(81, 24);
        window.closeWindow();
    }));
    app.exec();
    EXPECT_GT(upperLeft.r - upperLeft.g, 100) << "red at 135 degrees";
    EXPECT_LT(upperRight.r - upperRight.g, 60) << "only the track at 45 degrees";
}

} // namespace
