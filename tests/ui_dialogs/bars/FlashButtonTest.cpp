/*
 * Checks a button that changes its face colour on a timer. A call to flash shows the first colour
 * at once and starts the timer; each tick runs onFlash, which either picks the next colour from
 * the one now showing or ends the flash. Apart from the last test, which lets the real timer fire,
 * ticks are made by calling onFlash directly, so no event loop is needed. An empty buttonColor
 * stands for the theme's colour.
 */
#include "ui_dialogs/bars/FlashButton.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const Color kRed = Color::fromRgb(255, 0, 0);
const Color kGreen = Color::fromRgb(0, 255, 0);

class FlashButtonTest : public testing::Test {
protected:
    // Declaration order matters: the button is built on the window, and members are destroyed in
    // reverse, so the button goes before its window does.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    FlashButton button{window};
};

TEST_F(FlashButtonTest, ANewButtonHasNoTextBlackFlashColoursAndNoFlash) {
    EXPECT_EQ(button.text(), "");
    EXPECT_EQ(button.m_flashColor1, Color::fromRgb(0, 0, 0, 255));
    EXPECT_EQ(button.m_flashColor2, Color::fromRgb(0, 0, 0, 255));
    EXPECT_FALSE(button.m_flashTimer.isActive());
    EXPECT_FALSE(button.buttonColor.has_value());
}

TEST_F(FlashButtonTest, OneColourShowsForOneIntervalThenTheThemeColourAndStops) {
    button.flash(kRed, 500);
    EXPECT_EQ(button.buttonColor, kRed);
    EXPECT_TRUE(button.m_flashTimer.isActive());
    EXPECT_EQ(button.m_flashTimer.interval(), 500);
    button.onFlash();
    EXPECT_FALSE(button.buttonColor.has_value());
    EXPECT_FALSE(button.m_flashTimer.isActive());
}

TEST_F(FlashButtonTest, TwoColoursAlternateEveryIntervalUntilTheFaceColourIsSet) {
    button.flash(kRed, kGreen, 300);
    EXPECT_EQ(button.m_flashTimer.interval(), 300);
    // The list begins with the colour that flash itself set, so three ticks give four entries.
    std::vector<std::optional<Color>> seen{button.buttonColor};
    for (int tick = 0; tick < 3; ++tick) {
        button.onFlash();
        seen.push_back(button.buttonColor);
    }
    EXPECT_EQ(seen, (std::vector<std::optional<Color>>{kRed, kGreen, kRed, kGreen}));
    EXPECT_TRUE(button.m_flashTimer.isActive());
    // Other code sets the face colour and says so.
    button.buttonColor = Color::fromRgb(1, 2, 3);
    // Stopping the timer here keeps a later tick from replacing the colour that was just set.
    button.onSetColor();
    EXPECT_FALSE(button.m_flashTimer.isActive());
    EXPECT_EQ(button.buttonColor, Color::fromRgb(1, 2, 3));
}

// A tick moves to the second colour from the first one. From an empty or unknown face colour it
// starts over with the first.
TEST_F(FlashButtonTest, ATickWithAForeignFaceColourGoesBackToTheFirstColour) {
    button.flash(kRed, kGreen, 300);
    button.buttonColor.reset();
    button.onFlash();
    EXPECT_EQ(button.buttonColor, kRed);
    button.buttonColor = Color::fromRgb(9, 9, 9);
    button.onFlash();
    EXPECT_EQ(button.buttonColor, kRed);
}

TEST_F(FlashButtonTest, ASecondFlashRestartsFromItsOwnFirstColourAndInterval) {
    button.flash(kRed, kGreen, 300);
    button.onFlash();
    button.flash(kGreen, kRed, 700);
    EXPECT_EQ(button.buttonColor, kGreen);
    EXPECT_TRUE(button.m_flashTimer.isActive());
    EXPECT_EQ(button.m_flashTimer.interval(), 700);
    button.onFlash();
    EXPECT_EQ(button.buttonColor, kRed);
}

TEST_F(FlashButtonTest, ColoursDifferingOnlyInAlphaAlternate) {
    button.flash(kRed, Color::fromRgb(255, 0, 0, 128), 100);
    button.onFlash();
    EXPECT_EQ(button.buttonColor, Color::fromRgb(255, 0, 0, 128));
}

TEST_F(FlashButtonTest, TheTimerEndsAOneColourFlashByItself) {
    button.flash(kRed, 10);
    // The queue is pumped here until the timer with its interval of 10 has ended the flash.
    EXPECT_TRUE(
        kvtest::PumpUntil([this] { return !button.buttonColor.has_value(); }, kvtest::kAnswerMs));
    EXPECT_FALSE(button.m_flashTimer.isActive());
}

} // namespace
