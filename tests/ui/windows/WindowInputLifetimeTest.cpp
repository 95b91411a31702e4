/*
 * Plays native-style mouse, key and activation events to a shown window while its widgets are
 * deleted, then checks that the window's pointers to them are null. Widgets write what they
 * receive to a shared journal, and their hook runs once the entry is in, so a test can pick the
 * exact event at which something dies. One fixed event sequence serves both as the trigger and as
 * the proof that later events cope with the gap.
 */
#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Widgets destroyed in the middle of an event sequence, between events or inside a handler:
// nothing of the window reaches them afterwards (the sanitizer build checks every access).
namespace {

using kvtest::InputBox;
using kvtest::InputWidget;
using kvtest::Journal;
using kvtest::Mouse;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class WindowInputLifetimeTest : public testing::Test {
protected:
    WindowInputLifetimeTest() {
        // The sequence ends with an activation, which hovers whatever widget lies under the
        // pointer. Parked out here, the pointer cannot bring a hover record back after the checks
        // expect none.
        testApp.services().pointer = {-1000, -1000};
        window.showWindow(true);
    }

    // Every kind of event the window takes, one after another, at a point of the widget.
    void sendEverything() {
        ui::Window_onMouseMove(&window, {5, 5});
        ui::Window_onMouseDown(&window, Mouse(5, 5), 1);
        ui::Window_onMouseMove(&window, {6, 6});
        // A move during a press is held back by moveTimer. Unless the timer runs out here, the
        // drag and move entries for 6,6 would not be written before the next press.
        kvtest::PumpUntil([this] { return !window.priv().moveTimer.isActive(); },
                          kvtest::kAnswerMs);
        // A click count of 2 makes this a double click.
        ui::Window_onMouseDown(&window, Mouse(5, 5), 2);
        ui::Window_onMouseUp(&window, Mouse(5, 5));
        ui::Window_onMouseWheel(&window, {5, 5}, 1);
        ui::Window_onMouseDown(&window, Mouse(5, 5, 2), 1);
        ui::Window_onMouseUp(&window, Mouse(5, 5, 2));
        // The context menu comes from the queue, before this.
        bool ran = false;
        testApp.app().post([&ran] { ran = true; });
        kvtest::PumpUntil([&ran] { return ran; }, kvtest::kAnswerMs);
        ui::Window_onKeyDown(&window, 'a', false);
        ui::Window_onKeyUp(&window, 'a');
        // Deactivation ends hover and focus, which gives a surviving widget its leave and focus
        // lost entries. The activation then tries to give the stored focus back.
        window.onNativeDeactivated();
        window.onNativeActivated();
    }
    // True when the window remembers no widget in any role. storedFocus is the one that outlives a
    // deactivation, so it is checked together with the plain pointers.
    bool recordsClear() const {
        const ui::WindowPrivate& d = window.priv();
        return d.hoverWidget == nullptr && d.focusWidget == nullptr && d.pressedWidget == nullptr &&
               d.dragSource == nullptr && !d.storedFocus;
    }

    // Declared first, so the application exists before the window is built and is destroyed after
    // it.
    kvtest::UiTestApp testApp;
    Journal journal = kvtest::NewJournal();
    // The window gets a journal of its own, which keeps its entries out of the widgets' lists.
    TestWindow window{"w", kvtest::NewJournal()};
};

TEST_F(WindowInputLifetimeTest,
       AWidgetDestroyedWhileHoveredFocusedPressedAndDragSourceIsForgotten) {
    auto a = std::make_unique<InputWidget>(window, "A", journal, ui::Rect{0, 0, 50, 50});
    a->acceptDrag = true;
    ui::Window_onMouseMove(&window, {5, 5});
    ui::Window_onMouseDown(&window, Mouse(5, 5), 1);
    // A move waits for the move timer while the widget still holds the press.
    ui::Window_onMouseMove(&window, {7, 7});
    // Set by hand, because the drag offer that would set it is still waiting for the timer.
    window.priv().dragSource = a.get();
    // Deactivation moves the focus into storedFocus, so the two calls after it give the widget the
    // focus and the press again before it is destroyed.
    window.onNativeDeactivated();
    a->setFocused();
    window.setDragWidget(a.get());
    a.reset();
    EXPECT_TRUE(recordsClear());
    // The same points now lie over no widget, and none of the events may create a record again.
    sendEverything();
    EXPECT_TRUE(recordsClear());
}

TEST_F(WindowInputLifetimeTest,
       WidgetsThatDestroyThemselvesInTheirHandlersEndTheirSequenceQuietly) {
    // Each string is the journal entry at which the widget deletes itself. Key codes are
    // upper-case hex, so 'a' arrives as 41, and one wheel step arrives as 120.
    for (const char* dying :
         {"A enter", "A focus", "A down 5,5", "A drag 6,6", "A move 6,6", "A up 5,5",
          "A wheel 120 5,5", "A menu 5,5", "A char a", "A key 41", "A leave", "A focus lost"}) {
        journal->clear();
        // A raw pointer, because the widget's own hook deletes it in the middle of the sequence.
        auto* a = new InputWidget(window, "A", journal, {0, 0, 50, 50});
        // The closure is stored in the widget it deletes, so no capture may be read after the
        // delete. That is why the delete comes last.
        a->hook = [&, a, dying] {
            if (journal->back() == dying)
                delete a;
        };
        sendEverything();
        // Proves that the chosen event really happened. Otherwise a round could end without the
        // deletion it is meant to test.
        EXPECT_NE(std::find(journal->begin(), journal->end(), dying), journal->end()) << dying;
        EXPECT_TRUE(window.widgets().empty()) << dying;
        // Cleans up after a failed round, so that the next one starts with an empty window.
        if (!window.widgets().empty())
            delete a;
        EXPECT_TRUE(recordsClear()) << dying;
    }
}

TEST_F(WindowInputLifetimeTest, AWidgetLeftForAnotherThatDiesOnTheWayIsNotEntered) {
    auto a = std::make_unique<InputWidget>(window, "A", journal, ui::Rect{0, 0, 50, 50});
    auto b = std::make_unique<InputWidget>(window, "B", journal, ui::Rect{60, 0, 50, 50});
    // B is already the target of the move when A hears that the pointer left, so the window has to
    // notice B's death between the leave and the enter.
    a->hook = [&] {
        if (journal->back() == "A leave")
            b.reset();
    };
    ui::Window_onMouseMove(&window, {5, 5});
    // B spans x from 60 to 110, so 65 is inside it, yet no "B enter" may follow.
    ui::Window_onMouseMove(&window, {65, 5});
    EXPECT_EQ(*journal, (Lines{"A enter", "A move 5,5", "A leave"}));
    EXPECT_EQ(window.hoverWidget(), nullptr);
}

TEST_F(WindowInputLifetimeTest, AnAncestorDestroyedWhileAKeyBubblesIsSkipped) {
    auto* outer = new InputBox(window, "outer", journal);
    auto* inner = new InputBox(window, "inner", journal);
    auto* leaf = new InputWidget(window, "leaf", journal, {});
    inner->layout->addFixed(leaf, 10);
    outer->layout->addFixed(new ui::WidgetItem(inner), 10);
    // The finished chain from the leaf upwards is leaf, inner, outer, middle.
    auto* middle = new InputBox(window, "middle", journal);
    middle->layout->addFixed(new ui::WidgetItem(outer), 10);
    window.setWindowLayout(new ui::VLayout(&window));
    window.windowLayout()->addFixed(new ui::WidgetItem(middle), 10);
    leaf->setFocused();
    // The inner box takes the outer one (with itself and the leaf) out of the tree.
    inner->hook = [&] {
        // 4B is 'K' in hex. The F1 press sent first does not match, so it travels the whole chain
        // and shows the order before anything is removed.
        if (journal->back() == "inner key 4B")
            middle->layout->replaceItem(
                outer->layoutItem(),
                new ui::WidgetItem(new InputWidget(window, "new", journal, {})), 10);
    };
    journal->clear();
    ui::Window_onKeyDown(&window, ui::Key_F1 + 0, false);
    // The character and the key reach the leaf, then inner's hook removes outer. The bubbling must
    // go on to middle without touching outer, even though inner itself is gone too.
    ui::Window_onKeyDown(&window, 'k', false);
    EXPECT_EQ(*journal, (Lines{"leaf key 1000030", "inner key 1000030", "outer key 1000030",
                               "middle key 1000030", "leaf char k", "leaf key 4B", "inner key 4B",
                               "middle key 4B"}));
    // The leaf had the focus and went away together with the outer box.
    EXPECT_EQ(window.focusWidget(), nullptr);
}

} // namespace
