/*
 * Checks how keys, presses, focus changes and file drops pass between a native edit field and the
 * toolkit widgets around it. The tests call the NWidget_ functions or the focus methods directly
 * and compare the shared journal with the exact lines expected. Behaviour flags decide which
 * unhandled keys stop at the control, and the return value tells whether the event was handled.
 */
#include "ui/widgets/NWidgetGlue.h"

#include "ui/input/KeyCodes.h"
#include "ui/native/NativeControlTestSupport.h"
#include "ui/widgets/NWidget.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>

namespace {

using kvtest::NativeControlTest;
using Lines = std::vector<std::string>;

TEST_F(NativeControlTest, ALetterReachesTheControlUpperCased) {
    // The set holds 'A' (0x41) and the call sends 'a' (0x61), so true comes back only if the key
    // was converted before onKeyDown.
    edit->handledKeys = {'A'};
    EXPECT_TRUE(ui::NWidget_onKeyDown(edit, 'a'));
    EXPECT_EQ(take(), (Lines{"edit key 41"}));
}

// One key sent under one set of flags. seen is the whole journal, so an extra line fails the case
// just as a missing one does.
struct KeepCase {
    uint8_t flags;
    int key;
    bool handled;
    Lines seen;
};

TEST_F(NativeControlTest, KeysTheControlKeepsStayInItAndTheOthersGoOnToTheWindow) {
    // A kept key still returns false: keeping it stops the way to the box but does not count as
    // handling. KeepsReturn covers both Return and Enter.
    const KeepCase cases[] = {
        // Unkept keys bubble from the control's layout item to the box around it.
        {0, ui::Key_Return, false, {"edit key 1000004", "box key 1000004"}},
        {0, ui::Key_Down, false, {"edit key 1000015", "box key 1000015"}},
        {ui::NWidget::KeepsReturn, ui::Key_Return, false, {"edit key 1000004"}},
        {ui::NWidget::KeepsReturn, ui::Key_Enter, false, {"edit key 1000005"}},
        {ui::NWidget::KeepsEscape, ui::Key_Escape, false, {"edit key 1000000"}},
        {ui::NWidget::KeepsTabAndArrows, ui::Key_Tab, false, {"edit key 1000001"}},
        {ui::NWidget::KeepsTabAndArrows, ui::Key_Up, false, {"edit key 1000013"}},
        {ui::NWidget::KeepsTabAndArrows, ui::Key_Down, false, {"edit key 1000015"}},
        {ui::NWidget::KeepsTabAndArrows,
         ui::Key_Return,
         false,
         {"edit key 1000004", "box key 1000004"}},
        // Backtab is never kept: the window moves the focus with it.
        {ui::NWidget::KeepsTabAndArrows,
         ui::Key_Backtab,
         true,
         {"edit key 1000002", "other focus", "edit focus lost"}},
    };
    for (const KeepCase& c : cases) {
        // The backtab case leaves the focus on the other widget, so the edit field is focused
        // afresh and the lines from that are dropped.
        edit->setFocused();
        take();
        edit->setBehaviourFlags(c.flags);
        EXPECT_EQ(ui::NWidget_onKeyDown(edit, c.key), c.handled) << std::hex << c.key;
        EXPECT_EQ(take(), c.seen) << std::hex << c.key;
    }
}

TEST_F(NativeControlTest, AKeyTheControlHandlesGoesNoFurther) {
    edit->setFocused();
    edit->handledKeys = {ui::Key_F1 + 4};
    take();
    EXPECT_TRUE(ui::NWidget_onKeyDown(edit, ui::Key_F1 + 4));
    EXPECT_EQ(take(), (Lines{"edit key 1000034"}));
}

TEST_F(NativeControlTest, TheEatUpRuleMarksOnlyKeptKeys) {
    edit->setBehaviourFlags(ui::NWidget::KeepsEscape);
    KeyEvent escape;
    escape.key = ui::Key_Escape;
    // Marks the event in place. With only KeepsEscape set, Escape gets keepLocal and Tab does not.
    ui::NWidget_eatupKeyboardMessage(edit, escape);
    EXPECT_TRUE(escape.keepLocal);
    KeyEvent tab;
    tab.key = ui::Key_Tab;
    ui::NWidget_eatupKeyboardMessage(edit, tab);
    EXPECT_FALSE(tab.keepLocal);
}

TEST_F(NativeControlTest, ADoubleClickAndAPressGoToTheirHandlersAndUnhandledToTheBox) {
    MouseEvent press;
    press.button = 1;
    press.x = 3;
    press.y = 4;
    // A count of 2 is a double click for button 1, while button 2 arrives below as a plain press
    // with the same count.
    EXPECT_FALSE(ui::NWidget_onMouseDown(edit, press, 2));
    EXPECT_EQ(take(), (Lines{"edit double 1 3,4", "box double 3,4"}));
    MouseEvent right = press;
    right.button = 2;
    EXPECT_FALSE(ui::NWidget_onMouseDown(edit, right, 2));
    EXPECT_EQ(take(), (Lines{"edit down 2 3,4", "box down 3,4"}));
    edit->handlePresses = true;
    MouseEvent handled = press;
    EXPECT_TRUE(ui::NWidget_onMouseDown(edit, handled, 1));
    EXPECT_EQ(take(), (Lines{"edit down 1 3,4"}));
}

TEST_F(NativeControlTest, GainingTheFocusTakesItFromTheToolkitWidget) {
    other->setFocused();
    std::vector<bool> signals;
    edit->focusSignal.connect([&signals](bool on) { signals.push_back(on); });
    take();
    edit->setFocused();
    // The toolkit widget reports its loss before the native control reports its gain. On the way
    // back the order is reversed: gain first, then loss.
    EXPECT_EQ(take(), (Lines{"other focus lost", "edit focus"}));
    // focusWidget() does not report a native control, so it is null here while anyFocusWidget()
    // finds the edit field.
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_TRUE(edit->isFocused());
    ASSERT_TRUE(window.anyFocusWidget().has_value());
    EXPECT_EQ(window.anyFocusWidget()->nwidget(), edit);
    EXPECT_TRUE(window.isItemFocused(box->layoutItem()));
    other->setFocused();
    EXPECT_EQ(take(), (Lines{"other focus", "edit focus lost"}));
    EXPECT_EQ(signals, (std::vector<bool>{true, false}));
}

TEST_F(NativeControlTest, TheFocusedControlIsStoredWhenTheWindowStopsBeingKey) {
    edit->setFocused();
    window.onNativeDeactivated();
    // Stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(window.priv().storedFocus.has_value());
    EXPECT_EQ(window.priv().storedFocus->nwidget(), edit);
}

TEST_F(NativeControlTest, OnlyAnInPlaceEditorWithTheFocusKeepsMenuShortcutsAway) {
    edit->setFocused();
    EXPECT_FALSE(window.menuShortcutsBlocked());
    // Focus alone does not block the shortcuts, nor does this flag once the focus has moved on;
    // both are needed.
    edit->setBehaviourFlags(ui::NWidget::DestroyedOnFocusLoss);
    EXPECT_TRUE(window.menuShortcutsBlocked());
    other->setFocused();
    EXPECT_FALSE(window.menuShortcutsBlocked());
}

TEST_F(NativeControlTest, HidingTheControlGoesThroughItsLayoutItem) {
    edit->setVisible(false);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(edit->layoutItem()->isVisible());
    edit->setVisible(true);
    // Reads the fake view's own state, which shows that the change reached the native side.
    EXPECT_TRUE(edit->view().state.visible);
}

struct ExtensionCase {
    std::set<std::string> accepted;
    std::vector<std::string> paths;
    bool accepts;
};

TEST_F(NativeControlTest, FileDropsAreTestedByLowerCasedExtension) {
    // One matching path is enough, and an empty set or an empty path list accepts nothing. C3 89
    // and C3 A9 are É and é in UTF-8, which stay different because only ASCII letters are
    // lower-cased.
    const ExtensionCase cases[] = {
        {{"wav"}, {"/a/A.WAV", "/a/b.mid"}, true},
        {{}, {"/a/A.WAV", "/a/b.mid"}, false},
        {{"wav"}, {}, false},
        {{"mid"}, {"/a/noext", "/a.b/c"}, false},
        // An extension with a non-ASCII byte is compared as it is.
        {{"\xC3\x89t"}, {"/a/x.\xC3\x89t"}, true},
        {{"\xC3\xA9t"}, {"/a/x.\xC3\x89t"}, false},
    };
    for (const ExtensionCase& c : cases) {
        edit->setDragAcceptsExtensions(c.accepted);
        EXPECT_EQ(edit->dragAcceptsFiles(c.paths), c.accepts) << c.paths.size();
    }
    // Setting extensions does not by itself enable drag and drop.
    EXPECT_FALSE(edit->isDragDropEnabled());
}

} // namespace
