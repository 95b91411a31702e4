#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/values/ValueEdit.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace {

// A value field that keeps the points of the moves it is given.
class RecordingEdit : public ValueEdit {
public:
    using ValueEdit::ValueEdit;
    void onMouseMove(const MouseEvent& event) override {
        moves.push_back({float(event.x), float(event.y)});
        ValueEdit::onMouseMove(event);
    }
    std::vector<ui::Point> moves;
};

bool PointerGrabbed() {
    GdkDisplay* display = gdk_display_get_default();
    return gdk_display_device_is_grabbed(
        display, gdk_seat_get_pointer(gdk_display_get_default_seat(display)));
}

// A drag on a value field with the real pointer, moved and pressed through the X server's test
// extension: the pointer is hidden and warped to where the value lies, its travel to the right
// end of the screen's work area gives the maximum, and the release puts it back visible where
// the press was.
TEST(GtkValueDragTest, ARealDragSweepsTheRangeWithTheHiddenPointerAndPutsItBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::vector<int> values;
    ui::Point pressedAt, anchor, afterwards, warpedTo;
    bool hiddenDuringDrag = false, visibleAfter = false, dragEnded = false;
    bool grabbedDuringDrag = false, grabbedAfter = true;
    std::vector<ui::Point> moves;
    ui::Point anchorInWidget, pressedInWidget;
    int spanEnd = 0;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        auto* edit = new RecordingEdit(window);
        window.setWidget(edit);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        edit->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        edit->setRange(0, 127, "");
        edit->setValue(10);
        edit->connect(edit->valueChanged, [&](int v) { values.push_back(v); });
        kvtest::GtkTestApp::settleDisplay();

        // Away from the level bar along the bottom edge.
        pressedAt = window.toScreen(ui::Point{100, 20});
        const ui::Rect work = GetWorkspaceRect(pressedAt);
        const int spanStart = int(work.x + 5);
        spanEnd = int(work.x + 5 + work.width - 10 - 1);
        anchor = {float(int(spanStart + (spanEnd - spanStart) * 10.0 / 127 + 0.5)), pressedAt.y};
        kvtest::FakePointerMove(int(pressedAt.x), int(pressedAt.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        testApp.runNestedUntil([&] { return edit->dragState() == ValueEdit::Drag::Pointer; });
        hiddenDuringDrag = !IsMouseVisible();
        grabbedDuringDrag = PointerGrabbed();
        edit->moves.clear();

        // The first move puts the pointer where 10 lies on the span.
        kvtest::FakePointerMove(int(pressedAt.x) + 3, int(pressedAt.y));
        testApp.runNestedUntil([&] { return GetMousePos() == anchor; });
        warpedTo = GetMousePos();
        kvtest::FakePointerMove(spanEnd, int(pressedAt.y));
        testApp.runNestedUntil([&] { return edit->value() == 127; });

        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] { return edit->dragState() == ValueEdit::Drag::None; });
        dragEnded = edit->dragState() == ValueEdit::Drag::None;
        kvtest::GtkTestApp::settleDisplay();
        afterwards = GetMousePos();
        visibleAfter = IsMouseVisible();
        grabbedAfter = PointerGrabbed();
        moves = edit->moves;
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
    EXPECT_EQ(values.front(), 127) << "the warp and its motion gave no value of their own";
    EXPECT_EQ(afterwards, pressedAt);
    EXPECT_TRUE(visibleAfter);
    EXPECT_TRUE(grabbedDuringDrag);
    EXPECT_FALSE(grabbedAfter);
    // The motion events of the warps (to where 10 lies, and back at the end) reach no widget.
    for (const ui::Point& p : moves) {
        EXPECT_NE(p, anchorInWidget);
        EXPECT_NE(p, pressedInWidget) << "the press point itself is never moved to";
    }
}

} // namespace
