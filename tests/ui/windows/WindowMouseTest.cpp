/*
 * Checks which widget gets a mouse event, in which coordinates and when. Presses and free moves go
 * to the widget under the pointer at once, while a press holds its widget so that later moves and
 * the release go there wherever the pointer is. Moves during a press wait for a timer and context
 * menus for the queue, so those tests pump before they read the journal. Points go in as window
 * coordinates and are journalled relative to the widget's corner.
 */
#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/Pointer.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using kvtest::InputWidget;
using kvtest::Journal;
using kvtest::Mouse;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class WindowMouseTest : public testing::Test {
protected:
    InputWidget* add(const std::string& name, ui::Rect rect) {
        widgets.push_back(std::make_unique<InputWidget>(window, name, journal, rect));
        // The widget lives on the heap, so the pointer stays good when the vector grows. It ends
        // with widgets.clear().
        return widgets.back().get();
    }
    // Button 1 is left, 2 is right and 4 is middle.
    void press(int x, int y, int button = 1, int clicks = 1) {
        ui::Window_onMouseDown(&window, Mouse(x, y, button), clicks);
    }
    void release(int x, int y, int button = 1) {
        ui::Window_onMouseUp(&window, Mouse(x, y, button));
    }
    void move(float x, float y) { ui::Window_onMouseMove(&window, {x, y}); }
    // What the widgets journalled since the last call.
    Lines take() {
        Lines lines = *journal;
        journal->clear();
        return lines;
    }
    // Pumps the queue until the journal holds n lines (seconds at most).
    Lines takeAfterPump(size_t n) {
        // If the wait runs out, whatever has arrived is returned, so a missing entry shows up as a
        // difference between lists.
        kvtest::PumpUntil([&] { return journal->size() >= n; }, kvtest::kAnswerMs);
        return take();
    }

    kvtest::UiTestApp testApp;
    Journal journal = kvtest::NewJournal();
    TestWindow window{"w", kvtest::NewJournal()};
    // Declared after the window, so the widgets are destroyed before the window they belong to.
    std::vector<std::unique_ptr<InputWidget>> widgets;
};

struct HitCase {
    const char* what;
    float x, y;
    // Applied to B, the upper widget, before the hit test; null leaves it as it is.
    std::function<void(InputWidget& top)> change;
    const char* expected;
};

TEST_F(WindowMouseTest, TheHitTestFindsTheLaterCreatedVisibleOpaqueEnabledWidgetEdgesIncluded) {
    // A covers 0 to 50 and B covers 25 to 75 in both directions. The far edge counts as inside, so
    // 75 still hits B and 76 hits nothing. Where B is out of play, the point 30,30 falls through
    // to A.
    const HitCase cases[] = {
        {"overlap", 30, 30, nullptr, "B"},
        {"only the first", 10, 10, nullptr, "A"},
        {"right and bottom edge", 75, 75, nullptr, "B"},
        {"left and top edge", 25, 25, nullptr, "B"},
        {"outside both", 76, 76, nullptr, ""},
        {"top transparent", 30, 30, [](InputWidget& w) { w.setTransparent(true); }, "A"},
        {"top disabled", 30, 30, [](InputWidget& w) { w.setEnabled(false); }, "A"},
        {"top hidden", 30, 30, [](InputWidget& w) { w.setVisible(false); }, "A"},
    };
    for (const HitCase& c : cases) {
        // Removes the last case's widgets first, so that B is always created after A and lies on
        // top.
        widgets.clear();
        add("A", {0, 0, 50, 50});
        InputWidget* top = add("B", {25, 25, 50, 50});
        if (c.change)
            c.change(*top);
        ui::Widget* hit = window.hitTest({c.x, c.y});
        EXPECT_EQ(hit != nullptr ? hit->text() : "", c.expected) << c.what;
    }
}

struct PressCase {
    int button;
    bool focused;
    bool pressed;
};

TEST_F(WindowMouseTest, LeftPressFocusesAndHoldsRightPressOnlyFocusesMiddlePressDoesNeither) {
    for (const PressCase& c :
         {PressCase{1, true, true}, PressCase{2, true, false}, PressCase{4, false, false}}) {
        widgets.clear();
        InputWidget* a = add("A", {10, 20, 50, 50});
        // The widget starts at 10,20, so this point is 5,7 inside it.
        press(15, 27, c.button);
        EXPECT_EQ(window.focusWidget() == a, c.focused) << c.button;
        EXPECT_EQ(window.dragWidget() == a, c.pressed) << c.button;
        const Lines lines = take();
        // Only the last entry is compared, because a press that focuses writes a focus entry
        // before it.
        EXPECT_EQ(lines.back(), "A down 5,7") << c.button;
        release(15, 27, c.button);
        EXPECT_EQ(window.dragWidget(), nullptr);
        take();
    }
}

TEST_F(WindowMouseTest, APressOverNoWidgetOrANonSelectableWidgetTakesNoFocus) {
    InputWidget* a = add("A", {0, 0, 10, 10});
    // Without a tab stop the widget cannot take the focus from a click, but it still receives the
    // press.
    a->setTabStop(false);
    press(50, 50);
    press(5, 5);
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_EQ(take(), Lines{"A down 5,5"});
}

TEST_F(WindowMouseTest, MovesDuringAPressReachThePressedWidgetOnceWithTheLatestPosition) {
    add("A", {10, 10, 50, 50});
    press(20, 20);
    take();
    move(30, 30);
    move(40, 41);
    // Replaces the two waiting moves. Less the corner at 10,10 it is 190,90.7, and the fraction is
    // cut off, not rounded. The point is far outside the widget, which gets it because of the
    // press.
    move(200, 100.7f);
    EXPECT_TRUE(take().empty());
    // A declined drag is offered again with the next move.
    EXPECT_EQ(takeAfterPump(2), (Lines{"A drag 190,90", "A move 190,90"}));
    move(12, 13);
    EXPECT_EQ(takeAfterPump(2), (Lines{"A drag 2,3", "A move 2,3"}));
    release(12, 13);
    EXPECT_EQ(take(), Lines{"A up 2,3"});
}

TEST_F(WindowMouseTest, AWidgetThatStartsADragGivesUpThePressAndStaysTheDragSource) {
    InputWidget* a = add("A", {0, 0, 50, 50});
    a->acceptDrag = true;
    press(5, 5);
    move(8, 9);
    // The list starts with the focus and the press, since nothing was taken before. No "A move
    // 8,9" follows, because the accepted drag uses up the move.
    EXPECT_EQ(takeAfterPump(3), (Lines{"A focus", "A down 5,5", "A drag 8,9"}));
    EXPECT_EQ(window.dragWidget(), nullptr);
    EXPECT_EQ(window.priv().dragSource, a);
}

TEST_F(WindowMouseTest, MovesWithoutAPressTrackTheHoverWidget) {
    add("A", {0, 0, 50, 50});
    add("B", {60, 0, 50, 50});
    std::vector<ui::Widget*> entered;
    window.hoverSignal.connect([&entered](ui::Widget* w) { entered.push_back(w); });
    move(10, 10);
    move(11, 10);
    move(70, 5);
    move(200, 200);
    // The old widget hears the leave before the new one hears the enter. Leaving for empty space
    // gives only the leave.
    EXPECT_EQ(take(), (Lines{"A enter", "A move 10,10", "A move 11,10", "A leave", "B enter",
                             "B move 10,5", "B leave"}));
    // The signal comes once per change, not per move, and null stands for no widget.
    EXPECT_EQ(entered, (std::vector<ui::Widget*>{widgets[0].get(), widgets[1].get(), nullptr}));
    EXPECT_EQ(window.hoverWidget(), nullptr);
}

TEST_F(WindowMouseTest, MovesAreDroppedWhileInputIsBlocked) {
    add("A", {0, 0, 50, 50});
    window.priv().inputBlocked = true;
    move(10, 10);
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowMouseTest, TheReleaseGoesToThePressedWidgetAndARightReleaseLaterOpensAContextMenu) {
    add("A", {0, 0, 50, 50});
    add("B", {60, 0, 50, 50});
    press(10, 10);
    // The point lies over B, but A holds the press and gets the release in its own coordinates.
    release(70, 10);
    EXPECT_EQ(take(), (Lines{"A focus", "A down 10,10", "A up 70,10"}));
    press(65, 5, 2);
    release(65, 5, 2);
    // The menu is not in this list, because the release only queues it.
    EXPECT_EQ(take(), (Lines{"A focus lost", "B focus", "B down 5,5", "B up 5,5"}));
    EXPECT_EQ(takeAfterPump(1), Lines{"B menu 5,5"});
}

TEST_F(WindowMouseTest, AControlClickIsALeftClickWithoutAContextMenu) {
    add("A", {0, 0, 50, 50});
    testApp.services().modifiers = ui::kModifierCtrl;
    press(5, 5);
    release(5, 5);
    testApp.services().modifiers = 0;
    // The marker is queued behind any menu the release might have posted, so once it has run, a
    // missing menu is really missing.
    bool drained = false;
    testApp.app().post([&drained] { drained = true; });
    kvtest::PumpUntil([&drained] { return drained; }, kvtest::kAnswerMs);
    EXPECT_EQ(take(), (Lines{"A focus", "A down 5,5", "A up 5,5"}));
}

TEST_F(WindowMouseTest, ADoubleClickArrivesOnceAndAThirdPressIsAPress) {
    add("A", {0, 0, 50, 50});
    press(5, 5, 1, 1);
    release(5, 5);
    // A click count of 2 sends the double click in place of the press and leaves no widget holding
    // the mouse.
    press(5, 5, 1, 2);
    EXPECT_EQ(window.dragWidget(), nullptr);
    release(5, 5);
    press(5, 5, 1, 3);
    release(5, 5);
    // With the right button, a count of 2 is still an ordinary press.
    press(6, 5, 2, 2);
    EXPECT_EQ(take(), (Lines{"A focus", "A down 5,5", "A up 5,5", "A double 5,5", "A up 5,5",
                             "A down 5,5", "A up 5,5", "A down 6,5"}));
}

TEST_F(WindowMouseTest, WheelAmountsBecomeDeltasOf120PerStepAndAZeroAmountIsNotSent) {
    add("A", {0, 0, 50, 50});
    // The delta is the amount times 120, cut to a whole number: 0.5 gives 60 and -2.5 gives -300.
    // -0.004 gives -0.48 and so 0, which is still sent, because the test for zero looks at the
    // amount and not at the delta.
    const std::pair<double, const char*> cases[] = {
        {1, "A wheel 120 5,5"},
        {-1, "A wheel -120 5,5"},
        {0.5, "A wheel 60 5,5"},
        {-0.004, "A wheel 0 5,5"},
        {0, nullptr},
        {-2.5, "A wheel -300 5,5"},
    };
    for (const auto& [amount, expected] : cases) {
        ui::Window_onMouseWheel(&window, {5, 5}, amount);
        EXPECT_EQ(take(), expected != nullptr ? Lines{expected} : Lines{}) << amount;
    }
    ui::Window_onMouseWheel(&window, {100, 100}, 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowMouseTest, WithThePointerHiddenPressesAreDroppedAndReleasesStillArrive) {
    add("A", {0, 0, 50, 50});
    ShowMouse(false);
    EXPECT_FALSE(ui::Window_onMouseDown(&window, Mouse(5, 5), 1));
    // The release arrives although no press was accepted, so a widget may get one without the
    // other.
    release(5, 5);
    ShowMouse(true);
    EXPECT_EQ(take(), Lines{"A up 5,5"});
}

TEST_F(WindowMouseTest, TheCursorBecomesTheArrowUnlessAWidgetHoldsThePressOrSetsItsOwn) {
    auto& cursors = testApp.services().cursors;
    InputWidget* a = add("A", {0, 0, 50, 50});
    press(5, 5);
    window.priv().updateCursor();
    // While the widget holds the press, the cursor is left alone. The release then sets the arrow
    // by itself, without a call to updateCursor.
    EXPECT_TRUE(cursors.empty());
    release(5, 5);
    EXPECT_EQ(cursors, std::vector<ui::MouseCursor>{ui::MouseCursor::Arrow});
    a->ownCursor = true;
    move(5, 5);
    // Drops whatever the move set, so the list shows the effect of the next call alone.
    cursors.clear();
    window.priv().updateCursor();
    EXPECT_TRUE(cursors.empty());
}

TEST_F(WindowMouseTest, APressInAnotherWindowHidesTheApplicationsPopUp) {
    TestWindow popup("popup", kvtest::NewJournal(), ui::PopupWindowType);
    popup.showWindow(true);
    // A press inside the pop-up itself must leave it open. The second press hits no widget of the
    // main window and still hides it.
    ui::Window_onMouseDown(&popup, Mouse(1, 1), 1);
    EXPECT_TRUE(popup.isWindowVisible());
    press(1, 1);
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_EQ(testApp.app().popup(), nullptr);
}

TEST_F(WindowMouseTest, AContextMenuRunsTheIdleTickFirstAndNothingOverNoWidget) {
    struct IdleWindow : TestWindow {
        using TestWindow::TestWindow;
        void onIdle() override { journal->push_back("idle"); }
        // The inherited constructors do not fill this member, so it has to be assigned before
        // onIdle can run.
        Journal journal;
    } menuWindow("m", kvtest::NewJournal());
    menuWindow.journal = journal;
    InputWidget a(menuWindow, "A", journal, {0, 0, 50, 50});
    menuWindow.onContextMenu(Mouse(100, 100, 2));
    menuWindow.onContextMenu(Mouse(3, 4, 2));
    // Two calls give one idle and one menu, as the point 100,100 lies over no widget.
    EXPECT_EQ(take(), (Lines{"idle", "A menu 3,4"}));
}

} // namespace
