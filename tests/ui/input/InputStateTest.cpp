/*
 * Checks the keyboard, mouse and cursor helpers against fake services: the tests set modifier and
 * button bits there and read back the list of cursor shapes that were set. They build a new state
 * object after changing the bits, because objects answer from a shared latest snapshot. The cursor
 * tests compare the whole list, so a surplus change fails as well as a missing one.
 */
#include "ui/input/InputState.h"
#include "ui/input/WaitCursor.h"

#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

namespace {

using Cursors = std::vector<ui::MouseCursor>;

class InputStateTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    kvtest::FakeServices& services = testApp.services();
};

TEST_F(InputStateTest, KeyboardStateReadsTheModifierBits) {
    struct Case {
        int bits;
        bool ctrl, alt, shift, none;
    };
    const Case cases[] = {{0, false, false, false, true},
                          {ui::kModifierCtrl, true, false, false, false},
                          {ui::kModifierAlt | ui::kModifierShift, false, true, true, false}};
    for (const auto& c : cases) {
        // Set before the state is built, so that its snapshot holds this row's bits.
        services.modifiers = c.bits;
        const ui::KeyboardState keys;
        EXPECT_EQ(keys.ctrl(), c.ctrl) << c.bits;
        EXPECT_EQ(keys.alt(), c.alt) << c.bits;
        EXPECT_EQ(keys.shift(), c.shift) << c.bits;
        EXPECT_EQ(keys.none(), c.none) << c.bits;
    }
}

TEST_F(InputStateTest, EveryKeyboardStateAnswersTheLatestSnapshot) {
    services.modifiers = ui::kModifierCtrl;
    const ui::KeyboardState older;
    services.modifiers = ui::kModifierShift;
    const ui::KeyboardState newer;
    // Built under Ctrl, the older object now reports Shift, so it keeps no reading of its own.
    EXPECT_FALSE(older.ctrl());
    EXPECT_TRUE(older.shift());
    EXPECT_TRUE(newer.shift());
}

TEST_F(InputStateTest, MouseStateReadsTheButtonBitsOfTheLatestSnapshot) {
    services.buttons = ui::kButtonLeft | ui::kButtonRight;
    const ui::MouseState older;
    EXPECT_TRUE(older.lbutton());
    EXPECT_FALSE(older.mbutton());
    EXPECT_TRUE(older.rbutton());
    services.buttons = ui::kButtonMiddle;
    const ui::MouseState newer;
    EXPECT_TRUE(older.mbutton());
    EXPECT_FALSE(newer.none());
    services.buttons = 0;
    EXPECT_TRUE(ui::MouseState().none());
}

TEST_F(InputStateTest, AWaitCursorShowsTheWaitShapeAndRestoresTheArrowOnce) {
    {
        WaitCursor busy(true);
        EXPECT_EQ(services.cursors, Cursors{ui::MouseCursor::Wait});
        busy.close();
    }
    // The inner scope has ended, so both close and the destructor have run, yet the list holds a
    // single Arrow.
    EXPECT_EQ(services.cursors, (Cursors{ui::MouseCursor::Wait, ui::MouseCursor::Arrow}));
}

TEST_F(InputStateTest, AWaitCursorBuiltWithFalseNeverTouchesTheCursor) {
    {
        WaitCursor idle(false);
        idle.close();
    }
    EXPECT_TRUE(services.cursors.empty());
}

TEST_F(InputStateTest, TheSizeCursorFollowsTheDirection) {
    SetSizeCursor(ui::Horizontal);
    SetSizeCursor(ui::Vertical);
    // The number 7 cast to a direction still sets a cursor: the third entry expected below is the
    // vertical shape.
    SetSizeCursor(static_cast<ui::Direction>(7));
    EXPECT_EQ(services.cursors,
              (Cursors{ui::MouseCursor::SizeHorizontal, ui::MouseCursor::SizeVertical,
                       ui::MouseCursor::SizeVertical}));
}

} // namespace
