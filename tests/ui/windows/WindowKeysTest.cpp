/*
 * Checks how a window hands out key presses, releases and characters, and how it moves, stores and
 * returns the keyboard focus. Keys go in through the window's input functions, widgets journal
 * what reaches them, and each test compares the journal with an exact list. Setting the focus
 * writes entries as well, so most tests empty the journal after their setup and before the step
 * they measure. The later tests take the key state away from the window and give it back, with the
 * stored focus alive, replaced by a native control or dead.
 */
#include "ui/windows/Window.h"

#include "support/ui/UiTestApp.h"
#include "ui/TestWidgets.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/platform/PlatformServices.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using kvtest::InputBox;
using kvtest::InputWidget;
using kvtest::Journal;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class WindowKeysTest : public testing::Test {
protected:
    // The pointer is far from every widget unless a test moves it.
    WindowKeysTest() { testApp.services().pointer = {-1000, -1000}; }

    // A widget of the window layout (a column), owned by the layout.
    InputWidget* add(const std::string& name) {
        // The layout is created with the first widget, so a test that adds none has a window
        // without a layout.
        if (window.windowLayout() == nullptr)
            window.setWindowLayout(new ui::VLayout(&window));
        auto* w = new InputWidget(window, name, journal, {});
        window.windowLayout()->addFixed(w, 10);
        return w;
    }
    // The window reads modifiers from the platform services and not from the call. They are set
    // just before the key and cleared right after, so that a held Ctrl cannot leak into the next
    // event.
    void key(int code, int modifiers = 0, bool repeat = false) {
        testApp.services().modifiers = modifiers;
        ui::Window_onKeyDown(&window, code, repeat);
        testApp.services().modifiers = 0;
    }
    // Returns the entries since the last call and empties the journal, so every comparison covers
    // one step only.
    Lines take() {
        Lines lines = *journal;
        journal->clear();
        return lines;
    }

    kvtest::UiTestApp testApp;
    Journal journal = kvtest::NewJournal();
    Journal windowJournal = kvtest::NewJournal();
    // Writes to windowJournal, so the window's own entries never show up in take().
    TestWindow window{"w", windowJournal};
};

// One key press and the entries it must produce, in order.
struct TypedCase {
    int code;
    int modifiers;
    Lines expected;
};

TEST_F(WindowKeysTest, APrintableKeyGivesItsCharacterFirstUnlessControlOrAltIsHeld) {
    add("A")->setFocused();
    take();
    // The character keeps its case while the key code is upper-cased: 'a' gives "char a" and then
    // key 41. Space (20) and '~' (7E) are the two ends of the range that produces characters. E9
    // lies beyond it and arrives as a key alone, and even code 0 is delivered.
    const TypedCase cases[] = {
        {'a', 0, {"A char a", "A key 41"}},
        {'A', ui::kModifierShift, {"A char A", "A key 41"}},
        {'a', ui::kModifierCtrl, {"A key 41"}},
        {'a', ui::kModifierAlt, {"A key 41"}},
        {' ', 0, {"A char  ", "A key 20"}},
        {'~', 0, {"A char ~", "A key 7E"}},
        {ui::Key_Backspace, 0, {"A key 1000003"}},
        {ui::Key_Enter, 0, {"A key 1000005"}},
        {0xE9, 0, {"A key E9"}},
        {0, 0, {"A key 0"}},
    };
    for (const TypedCase& c : cases) {
        key(c.code, c.modifiers);
        EXPECT_EQ(take(), c.expected) << c.code;
    }
}

TEST_F(WindowKeysTest, ARepeatCarriesRepeatTwoAndAReleaseTheUpperCaseCodeWithoutACharacter) {
    add("A")->setFocused();
    take();
    key(ui::Key_Left, 0, true);
    // 'q' is released as 51, the code of 'Q', just as a press would report it.
    ui::Window_onKeyUp(&window, 'q');
    EXPECT_EQ(take(), (Lines{"A key 1000012 repeat", "A key up 51"}));
}

TEST_F(WindowKeysTest, TabMovesTheFocusForwardAndBacktabOrShiftTabBackwardWrappingAround) {
    InputWidget* a = add("A");
    InputWidget* b = add("B");
    InputWidget* c = add("C");
    // The order is the one in which the widgets were added: A, B, C. Going back from A wraps to C,
    // and going forward from C wraps to A.
    a->setFocused();
    key(ui::Key_Tab);
    EXPECT_EQ(window.focusWidget(), b);
    key(ui::Key_Backtab);
    EXPECT_EQ(window.focusWidget(), a);
    // Shift with Tab must act like Backtab, which the step before sent without any modifier.
    key(ui::Key_Tab, ui::kModifierShift);
    EXPECT_EQ(window.focusWidget(), c);
    key(ui::Key_Tab);
    EXPECT_EQ(window.focusWidget(), a);
    // No widget ever sees Tab itself.
    for (const std::string& line : take())
        EXPECT_EQ(line.find(" key "), std::string::npos) << line;
}

TEST_F(WindowKeysTest, TabInAWindowWithoutALayoutIsOnlyMarkedHandled) {
    KeyEvent tab;
    tab.key = ui::Key_Tab;
    // Called directly with an event of the test's own, because the result is read from its handled
    // flag.
    window.onKeyDown(tab);
    EXPECT_TRUE(tab.handled);
}

TEST_F(WindowKeysTest, AnUnhandledKeyBubblesToTheAncestorsWidgetsFromTheNearest) {
    auto* outer = new InputBox(window, "outer", journal);
    auto* inner = new InputBox(window, "inner", journal);
    auto* leaf = new InputWidget(window, "leaf", journal, {});
    // The chain from the leaf upwards is leaf, inner, outer, and then the window layout, which is
    // no widget.
    inner->layout->addFixed(leaf, 10);
    outer->layout->addFixed(new ui::WidgetItem(inner), 10);
    window.setWindowLayout(new ui::VLayout(&window));
    window.windowLayout()->addFixed(new ui::WidgetItem(outer), 10);
    leaf->setFocused();
    take();
    key('X');
    EXPECT_EQ(take(), (Lines{"leaf char X", "leaf key 58", "inner key 58", "outer key 58"}));
    // A widget that handles the key still journals it, and the bubbling stops behind it. With
    // inner handling X, outer drops out of the list; with the leaf handling it, inner does too.
    inner->handledKeys = {'X'};
    key('X');
    EXPECT_EQ(take(), (Lines{"leaf char X", "leaf key 58", "inner key 58"}));
    leaf->handledKeys = {'X'};
    key('X');
    EXPECT_EQ(take(), (Lines{"leaf char X", "leaf key 58"}));
}

TEST_F(WindowKeysTest, KeyUpAndCharactersReachOnlyTheFocusWidget) {
    auto* box = new InputBox(window, "box", journal);
    auto* leaf = new InputWidget(window, "leaf", journal, {});
    box->layout->addFixed(leaf, 10);
    window.setWindowLayout(new ui::VLayout(&window));
    window.windowLayout()->addFixed(new ui::WidgetItem(box), 10);
    // There is no focus widget yet, so the release has no receiver and the call only has to cope
    // with that.
    ui::Window_onKeyUp(&window, 'k');
    leaf->setFocused();
    take();
    ui::Window_onKeyUp(&window, 'k');
    CharEvent typed;
    typed.ch = 'k';
    window.onChar(typed);
    // The box is the leaf's parent and would see an unhandled key press, but releases and
    // characters do not bubble.
    EXPECT_EQ(take(), (Lines{"leaf key up 4B", "leaf char k"}));
}

TEST_F(WindowKeysTest, ControlWClosesTheWindowBeforeAnyWidgetSeesTheKey) {
    add("A")->setFocused();
    window.showWindow(true);
    take();
    key('w', ui::kModifierCtrl);
    // The empty journal shows more than the missing key: closing the window sends the widget no
    // focus lost either.
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(window.isDismissed());
}

TEST_F(WindowKeysTest, AFocusChangeHidesThePopUpButTheFirstFocusDoesNot) {
    InputWidget* a = add("A");
    InputWidget* b = add("B");
    TestWindow popup("popup", kvtest::NewJournal(), ui::PopupWindowType);
    popup.showWindow(true);
    // Going from no focus to A leaves the pop-up open. Only the change from one widget to another,
    // A to B, hides it.
    a->setFocused();
    EXPECT_TRUE(popup.isWindowVisible());
    b->setFocused();
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_EQ(take(), (Lines{"A focus", "A focus lost", "B focus"}));
}

TEST_F(WindowKeysTest, AWindowThatLosesAndRegainsTheKeyStateGivesTheFocusBack) {
    add("A");
    InputWidget* b = add("B");
    window.showWindow(true);
    b->setFocused();
    std::vector<bool> signals;
    // Connected after the first setFocused, so the list holds just the loss (false) and the return
    // (true).
    b->focusSignal.connect([&signals](bool f) { signals.push_back(f); });
    // Gives B a known area for the hit test, in place of the one from the layout.
    b->setRect({0, 0, 50, 50});
    ui::Window_onMouseMove(&window, {5, 5});
    take();
    window.onNativeDeactivated();
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_EQ(window.hoverWidget(), nullptr);
    // The pointer service works in screen coordinates, hence toScreen. The point 100,100 lies
    // outside B's 50 by 50 area, so this activation returns the focus without hovering B.
    testApp.services().pointer = window.toScreen(ui::Point{100, 100});
    window.onNativeActivated();
    EXPECT_EQ(window.focusWidget(), b);
    EXPECT_EQ(take(), (Lines{"B leave", "B focus lost", "B focus"}));
    EXPECT_EQ(signals, (std::vector<bool>{false, true}));
    // A pointer resting on a widget when the window becomes key hovers it without a move.
    window.onNativeDeactivated();
    testApp.services().pointer = window.toScreen(ui::Point{5, 5});
    take();
    window.onNativeActivated();
    EXPECT_EQ(window.hoverWidget(), b);
    // The focus comes back before the hover is worked out.
    EXPECT_EQ(take(), (Lines{"B focus", "B enter"}));
}

TEST_F(WindowKeysTest, ANativeControlThatTookTheFocusGetsItBackOnActivation) {
    add("A")->setFocused();
    window.showWindow(true);
    kvtest::FakeNWidget control(window, "field", journal);
    take();
    // Tells the window that a native control took the focus. A loses it and the control is stored
    // in its place, so the activation focuses the field and not A.
    window.priv().onWindowKillFocusFromNWidget(&control);
    EXPECT_EQ(window.focusWidget(), nullptr);
    window.onNativeActivated();
    EXPECT_EQ(take(), (Lines{"A focus lost", "field focus"}));
}

TEST_F(WindowKeysTest, AStoredFocusWhoseWidgetOrControlDiedIsNotGivenBack) {
    window.showWindow(true);
    auto control = std::make_unique<kvtest::FakeNWidget>(window, "field", journal);
    window.priv().onWindowKillFocusFromNWidget(control.get());
    control.reset();
    // The dying control clears the record itself, without waiting for the next activation.
    EXPECT_FALSE(window.priv().storedFocus.has_value());
    auto widget = std::make_unique<InputWidget>(window, "A", journal, ui::Rect{0, 0, 9, 9});
    widget->setFocused();
    window.onNativeDeactivated();
    widget.reset();
    // Drops the focus and focus lost entries, so anything journalled afterwards would come from
    // the activation.
    take();
    window.onNativeActivated();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(window.focusWidget(), nullptr);
}

} // namespace
