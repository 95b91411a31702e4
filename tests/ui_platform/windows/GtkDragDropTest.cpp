#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/dnd/DragDrop.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A widget that begins the program's own drag as soon as it is dragged, and journals the moves,
// the drop and the end that come back to it as the drag source.
class DragSourceBox : public ui::Widget {
public:
    explicit DragSourceBox(ui::Window& window) : ui::Widget(window, "box") {}

    void onDragBegin(const MouseEvent& event) override {
        ui::DragSession session(ui::AnyWidget(this), {20, 10});
        session.addItem([](ui::Painter&, ui::Rect) {}, Color::fromRgb(10, 20, 30));
        const ui::Point at{float(event.x), float(event.y)};
        event.handled = session.doDrag(toScreen(at), at);
    }
    void onDragMove(const DragEvent& event) override { lastMove = {event.x, event.y}; }
    void onDrop(const DropEvent& event) override {
        event.handled = true;
        journal.push_back("drop");
    }
    void onDragEnd() override { journal.push_back("end"); }

    std::pair<int, int> lastMove{-1, -1};
    Lines journal;
};

// The program's own drag, begun from a widget of a window and moved with the real pointer, is
// seen by the window as a drop target: the moves reach the source in its own coordinates and
// the release drops there once. The window's layer for native controls lies above the whole
// drawing area, so this holds only when the drop site is found through that layer.
TEST(GtkDragDropTest, AnInternalDragMovesOverItsWindowAndDropsThere) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::pair<int, int> held{-1, -1};
    std::pair<int, int> target{0, 0};
    Lines journal;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        auto* box = new DragSourceBox(window);
        window.setWidget(box);
        window.showWindow(true);
        testApp.runNestedUntil(
            [&] { return window.isWindowActivated() && window.clientSize().width > 0; });
        box->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FocusWindow(kvtest::XidOf(window.windowId()));
        const int x = 40;
        const int fromY = 20;
        const int toY = std::min(90, int(window.clientSize().height) - 5);
        target = {x, toY};
        const auto screen = [&](int y) { return box->toScreen(ui::Point{float(x), float(y)}); };
        kvtest::FakePointerMove(int(screen(fromY).x), int(screen(fromY).y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        kvtest::GtkTestApp::settleDisplay();
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            const ui::Point p = screen(fromY + (toY - fromY) * i / steps);
            kvtest::FakePointerMove(int(p.x), int(p.y));
            kvtest::GtkTestApp::settleDisplay();
        }
        // The drag begins from the window's next turn and its messages go through the X
        // server: the pointer keeps nudging until a move at the target has come back.
        const ui::Point end = screen(toY);
        testApp.runNestedUntil([&] {
            if (box->lastMove == target)
                return true;
            kvtest::FakePointerMove(int(end.x), int(end.y) + 1);
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakePointerMove(int(end.x), int(end.y));
            kvtest::GtkTestApp::settleDisplay();
            return false;
        });
        held = box->lastMove;
        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] {
            return std::find(box->journal.begin(), box->journal.end(), "end") != box->journal.end();
        });
        journal = box->journal;
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(held, target) << "the drag's last move reaches the source where the pointer is";
    EXPECT_EQ(journal, (Lines{"drop", "end"}));
}

} // namespace
