/*
 * Checks what a window draws when it is asked to paint a dirty rectangle, and how repaint requests
 * reach its native side. The fixture watches a window on a fake platform through two records: the
 * paint calls, and a journal where test widgets note draws, resizes and deletions. A test sets up
 * widgets, clears the journal, calls paint() directly and compares. The last two tests ask for
 * repaints from a second thread; these take effect when the main thread's queue is pumped.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWidgets.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace {

using kvtest::TestWidget;
using Lines = std::vector<std::string>;

// Draws itself as a fill of its client rect.
class DrawingWindow : public kvtest::TestWindow {
public:
    using kvtest::TestWindow::TestWindow;
    void draw(ui::Painter& painter, ui::Rect rect) override {
        painter.fillRect(rect, Color::fromRgb(9, 9, 9));
    }
};

class WindowPaintTest : public testing::Test {
protected:
    // The members are built before this body runs, so the window already exists here. The title
    // bar height is added to the outer height to leave a client area of exactly 200 by 100.
    WindowPaintTest() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        window.setWindowRect({0, 0, 200, 100 + kvtest::FakeWindowBackend::kTitleBarHeight});
        window.setWindowColor({});
    }
    TestWidget* widget(const std::string& name, ui::Rect rect) {
        auto* w = new TestWidget(window, name, journal);
        w->setRect(rect);
        return w;
    }
    Lines painted() {
        Lines out;
        for (const auto& call : painting.platform().calls())
            out.push_back(call.describe());
        return out;
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
    DrawingWindow window{"w", journal};
    // Declaration order matters: a window cannot be built without an application, and this
    // reference needs the window, so testApp, window and backend must stay in that order.
    kvtest::FakeWindowBackend& backend = testApp.platform().backend(window);
};

TEST_F(WindowPaintTest, PaintsColourThenWindowThenWidgetsParentsFirstThenOverlay) {
    auto* root = new ui::VLayout(&window);
    window.setWindowLayout(root);
    auto* inner = new ui::VLayout(&window);
    root->addFixed(widget("a", {10, 10, 20, 20}), 10);
    root->addFixed(inner, 10);
    inner->addFixed(widget("b", {40, 10, 5, 5}), 10);
    root->addFixed(widget("c", {50, 10, 5, 5}), 10);
    window.setWindowColor([] { return Color::fromRgb(7, 7, 7); });
    window.setOverlay([](ui::Painter& p, ui::Rect r) { p.fillRect(r, Color::fromRgb(8, 8, 8)); });
    journal->clear();
    window.paint({0, 0, 100, 50});
    EXPECT_EQ(*journal, (Lines{"a draw", "b draw", "c draw"}));
    const Lines calls = painted();
    // One colour fill, one window fill, three calls for each of the three widgets and one overlay
    // fill make 1 + 1 + 9 + 1 = 12. The colour and the overlay get the dirty rectangle, 100 by 50,
    // while the window's own draw gets the whole client area, 200 by 100.
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0].substr(0, 20), "fill rect 0 0 100 50");
    EXPECT_EQ(calls[1].substr(0, 21), "fill rect 0 0 200 100");
    // A widget draws in its own coordinates: the origin moves to its corner, it fills from 0 0,
    // and the move is undone so that offsets do not add up.
    EXPECT_EQ(calls[2], "translate 10 10");
    EXPECT_EQ(calls[3].substr(0, 19), "fill rect 0 0 20 20");
    EXPECT_EQ(calls[4], "translate -10 -10");
    EXPECT_EQ(calls[5], "translate 40 10");
    EXPECT_EQ(calls[11].substr(0, 20), "fill rect 0 0 100 50");
}

TEST_F(WindowPaintTest, WidgetsOutsideTheDirtyRectHiddenOrEmptyAreNotDrawn) {
    auto* root = new ui::VLayout(&window);
    window.setWindowLayout(root);
    root->addFixed(widget("inside", {10, 10, 10, 10}), 10);
    // The dirty rectangle ends at x = 50, so a widget that starts there shares an edge with it but
    // no area.
    root->addFixed(widget("touching", {50, 10, 10, 10}), 10);
    root->addFixed(widget("empty", {10, 10, 0, 10}), 10);
    TestWidget* hidden = widget("hidden", {10, 10, 10, 10});
    root->addFixed(hidden, 10);
    hidden->setVisible(false);
    journal->clear();
    window.paint({0, 0, 50, 50});
    EXPECT_EQ(*journal, Lines{"inside draw"});
}

TEST_F(WindowPaintTest, WithoutALayoutTheWidgetListIsDrawnInCreationOrder) {
    TestWidget* a = widget("a", {0, 0, 10, 10});
    TestWidget* b = widget("b", {5, 5, 10, 10});
    journal->clear();
    window.paint({0, 0, 100, 100});
    EXPECT_EQ(*journal, (Lines{"a draw", "b draw"}));
    delete a;
    delete b;
}

// Without a layout the widget list is walked as it is drawn: a draw that takes a widget down or
// makes one does not disturb the walk.
TEST_F(WindowPaintTest, AWidgetTakenDownOrMadeByADrawIsNotDrawnInThatPaint) {
    class HookedWidget : public TestWidget {
    public:
        using TestWidget::TestWidget;
        void draw(ui::Painter& painter, ui::Rect rect) override {
            TestWidget::draw(painter, rect);
            if (hook)
                std::exchange(hook, nullptr)();
        }
        std::function<void()> hook;
    };
    auto* a = new HookedWidget(window, "a", journal);
    TestWidget* b = widget("b", {0, 0, 10, 10});
    TestWidget* c = widget("c", {0, 0, 10, 10});
    a->setRect({0, 0, 10, 10});
    TestWidget* made = nullptr;
    a->hook = [&] {
        delete b;
        made = widget("made", {0, 0, 10, 10});
    };
    journal->clear();
    window.paint({0, 0, 100, 100});
    EXPECT_EQ(*journal, (Lines{"a draw", "b deleted", "made resize 10x10", "c draw"}));
    journal->clear();
    window.paint({0, 0, 100, 100});
    EXPECT_EQ(*journal, (Lines{"a draw", "c draw", "made draw"}));
    delete made;
    delete c;
    delete a;
}

TEST_F(WindowPaintTest, ADismissedWindowPaintsNothing) {
    window.showWindow(true);
    window.closeWindow();
    painting.platform().calls().clear();
    window.paint({0, 0, 100, 100});
    EXPECT_TRUE(painted().empty());
}

TEST_F(WindowPaintTest, RepaintsAskedFromAWorkerAreMarkedLaterOnTheMainThread) {
    std::thread worker([this] {
        window.invalidateRect({1, 2, 3, 4});
        // A rectangle of zero width is dropped: one rectangle arrives after the pump, not two.
        window.invalidateRect({1, 2, 0, 4});
        window.invalidateWindow();
    });
    worker.join();
    EXPECT_TRUE(backend.invalidRects.empty());
    const int before = backend.invalidations;
    kvtest::PumpOnce();
    EXPECT_EQ(backend.invalidRects, (std::vector<ui::Rect>{{1, 2, 3, 4}}));
    EXPECT_EQ(backend.invalidations, before + 1);
}

TEST_F(WindowPaintTest, ARepaintFromAWorkerForAWindowClosedOrDeletedMeanwhileDoesNothing) {
    auto* other = new kvtest::TestWindow("other", journal);
    other->showWindow(true);
    kvtest::FakeWindowBackend* otherBackend = &testApp.platform().backend(*other);
    std::thread worker([&] {
        window.invalidateRect({1, 2, 3, 4});
        other->invalidateRect({1, 2, 3, 4});
    });
    worker.join();
    // A close before the first show has no effect, so the window is shown first to be dismissed
    // while the worker's request still waits in the queue.
    window.showWindow(true);
    window.closeWindow();
    kvtest::PumpOnce();
    EXPECT_TRUE(backend.invalidRects.empty());
    // The open window gets its rectangle from the same pump, so the queue did run and the closed
    // window's request was dropped.
    EXPECT_EQ(otherBackend->invalidRects.size(), 1u);
    std::thread late([&] { other->invalidateRect({1, 2, 3, 4}); });
    late.join();
    delete other;
    kvtest::PumpOnce();
    EXPECT_EQ(journal->back(), "other deleted");
}

} // namespace
