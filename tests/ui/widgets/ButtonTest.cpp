/*
 * Drives ui::Button and ui::CheckBox with simulated mouse and key events and checks the resulting
 * clicks, states and paint calls. The fixture counts clickSignal in clicks. Clicks are posted to a
 * queue, so a test calls posted() to run it before it reads the count. Drop-downs are tested with
 * a fake menu and a clock the test moves by hand, and drawing with a painter that records its
 * calls.
 */
#include "ui/widgets/Button.h"

#include "support/QueuePump.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/themes/ColorFunctions.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;
constexpr int kSpace = 0x20;

class ButtonTest : public testing::Test {
protected:
    ButtonTest() {
        // The mouse tests rely on this size: 80 by 22 sets which points count as inside.
        button.setRect({0, 0, 80, 22});
        button.clickSignal.connect([this] { ++clicks; });
    }
    // Runs what the handlers posted.
    int posted() {
        kvtest::PumpOnce();
        kvtest::PumpOnce();
        // This is a running total, so a later expectation in the same test includes the earlier
        // clicks unless the test sets clicks back to 0.
        return clicks;
    }

    // The order of these members matters: the button is built on the window and the events on the
    // button, and they are destroyed in reverse.
    kvtest::UiTestApp testApp;
    kvtest::TestWindow window{"w", kvtest::NewJournal()};
    ui::Button button{"&OK", window};
    kvtest::WidgetEvents events{button};
    int clicks = 0;
};

TEST_F(ButtonTest, IsATabStopNamedByItsTextWithoutMnemonics) {
    EXPECT_EQ(button.text(), "OK");
    EXPECT_EQ(button.accessibilityName(), "OK");
    EXPECT_EQ(button.accessibilityId(), 5);
    EXPECT_TRUE(button.isTabStop());
    button.setText("Save &As");
    EXPECT_EQ(button.text(), "Save As");
    button.setFlat(true);
    EXPECT_FALSE(button.isTabStop());
}

TEST_F(ButtonTest, TheClickIsPostedNotRunInsideTheHandler) {
    events.click(10, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(posted(), 1);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(ButtonTest, ReleasingOutsideAfterADragOutDoesNotClickAndComingBackDoes) {
    struct Case {
        std::vector<std::pair<int, int>> moves;
        int release;
        bool pressedAtRelease;
        int clicks;
    };
    const Case cases[] = {
        {{{100, 10}}, 100, false, 0},         // dragged out
        {{{100, 10}, {40, 10}}, 40, true, 1}, // out and back in
        {{{80, 22}}, 80, true, 1},            // the far edges count as inside
        {{{81, 10}}, 81, false, 0},           // one past the edge
        {{{10, -1}}, 10, false, 0},           // above
    };
    for (const Case& c : cases) {
        // Reset so that the expected count belongs to this case alone.
        clicks = 0;
        events.press(10, 10);
        EXPECT_TRUE(button.isPressed());
        for (auto [x, y] : c.moves)
            events.move(x, y);
        EXPECT_EQ(button.isPressed(), c.pressedAtRelease) << c.release;
        // The release happens at the height of the last move, so the pointer does not jump between
        // the two.
        events.release(c.release, c.moves.back().second);
        EXPECT_EQ(posted(), c.clicks) << c.release;
        EXPECT_FALSE(button.isPressed());
    }
}

// The third argument of click is the click count. Count 1 gives a click, count 2 adds none and
// count 3 adds one, so the total goes 1, 1, 2.
TEST_F(ButtonTest, ADoubleClickClicksOnceAndAThirdPressAgain) {
    events.click(10, 10, 1);
    events.click(10, 10, 2);
    EXPECT_EQ(posted(), 1);
    events.click(10, 10, 3);
    EXPECT_EQ(posted(), 2);
}

TEST_F(ButtonTest, OnlyTheLeftButtonClicks) {
    // Here the third argument is the mouse button, not a click count; the left one is 1.
    events.press(10, 10, 2);
    events.release(10, 10, 2);
    EXPECT_EQ(posted(), 0);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(ButtonTest, ReturnClicksOnEveryKeyDownAndSpaceOnItsRelease) {
    button.setCheckable(true);
    window.setFocusWidget(&button);
    EXPECT_TRUE(events.keyDown(kReturn));
    EXPECT_TRUE(events.keyDown(kReturn, 2));
    EXPECT_TRUE(events.keyDown(kEnter, 2));
    EXPECT_TRUE(button.isPressed());
    // Two Return key downs and one Enter, two of them with a count of 2, give three clicks before
    // any key is released.
    EXPECT_EQ(posted(), 3);
    EXPECT_TRUE(events.keyUp(kReturn));
    EXPECT_FALSE(button.isPressed());
    EXPECT_FALSE(button.isChecked()) << "Return does not toggle";

    EXPECT_TRUE(events.keyDown(kSpace));
    EXPECT_TRUE(events.keyDown(kSpace, 2));
    // Holding Space adds nothing to the 3 from Return; the fourth click comes with the release.
    EXPECT_EQ(posted(), 3);
    EXPECT_TRUE(events.keyUp(kSpace));
    EXPECT_EQ(posted(), 4);
    EXPECT_TRUE(button.isChecked()) << "Space toggles";
    // A key the button has no use for is reported as not handled.
    EXPECT_FALSE(events.keyDown('a'));
    EXPECT_FALSE(events.keyUp('a'));
}

TEST_F(ButtonTest, GainingOrLosingTheFocusReleasesThePress) {
    window.setFocusWidget(&button);
    events.keyDown(kSpace);
    ui::Button other("Other", window);
    // Moving the focus drops the press, so the key up that follows has nothing to complete and no
    // click is posted.
    window.setFocusWidget(&other);
    EXPECT_FALSE(button.isPressed());
    events.keyUp(kSpace);
    EXPECT_EQ(posted(), 0);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresMouseAndKeys) {
    window.setFocusWidget(&button);
    button.setEnabled(false);
    events.click(10, 10);
    // Even handed the events directly, as a focus widget gets its keys.
    MouseEvent left;
    left.button = 1;
    button.onMouseDown(left);
    button.onMouseUp(left);
    EXPECT_FALSE(events.keyDown(kReturn));
    EXPECT_FALSE(events.keyDown(kSpace));
    EXPECT_FALSE(events.keyUp(kSpace));
    EXPECT_EQ(posted(), 0);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(ButtonTest, AClickPostedForAButtonDestroyedBeforeItRunsReachesNobody) {
    auto doomed = std::make_unique<ui::Button>("Doomed", window);
    doomed->setRect({0, 0, 80, 22});
    int doomedClicks = 0;
    doomed->clickSignal.connect([&] { ++doomedClicks; });
    kvtest::WidgetEvents(*doomed).click(5, 5);
    // The click is still in the queue when the button goes. The pumps then run the queue, and the
    // handler must not be reached.
    doomed.reset();
    kvtest::PumpOnce();
    kvtest::PumpOnce();
    EXPECT_EQ(doomedClicks, 0);
}

TEST_F(ButtonTest, CheckingTellsOnlyOnAChange) {
    EXPECT_FALSE(button.isCheckable());
    events.click(5, 5);
    EXPECT_FALSE(button.isChecked());
    // A button that is not checkable ignores the click as a toggle, but setChecked still changes
    // its state.
    button.setChecked(true);
    EXPECT_TRUE(button.isChecked());
    ui::CheckBox box("Box", window);
    EXPECT_TRUE(box.isCheckable());
    EXPECT_EQ(box.accessibilityId(), 5);
    box.setRect({0, 0, 80, 22});
    kvtest::WidgetEvents(box).click(3, 3);
    // Nothing has been pumped yet, so the box toggles during the mouse events and not with the
    // posted click.
    EXPECT_TRUE(box.isChecked());
}

// A menu that records where it was opened and can run code while it is open.
class FakeMenu : public ui::Menu {
public:
    ui::Command* exec(std::optional<ui::Point> at) override {
        openedAt.push_back(*at);
        // The position is recorded first, so it is kept even if whileOpen destroys the button that
        // opened the menu.
        if (whileOpen)
            whileOpen();
        return choice;
    }
    std::vector<ui::Point> openedAt;
    std::function<void()> whileOpen;
    ui::Command* choice = nullptr;
};

TEST_F(ButtonTest, ADropDownPressedAgainWithin150MsOfItsMenuClosingDoesNotReopen) {
    using namespace std::chrono_literals;
    FakeMenu menu;
    button.menu = &menu;
    auto now = std::chrono::steady_clock::time_point() + 10s;
    // The button reads the time through this function, which lets the test step over the 150 ms
    // limit without waiting.
    button.dropDownClock = [&now] { return now; };
    bool pressedWhileOpen = false;
    menu.whileOpen = [&] {
        pressedWhileOpen = button.isPressed();
        // Time passes while the menu is open, so the limit must count from its closing. Counted
        // from the opening, the press 149 ms after closing would be 649 ms late and would reopen
        // the menu.
        now += 500ms;
    };
    ui::Command command("Choice");
    int triggered = 0;
    command.triggered.connect([&] { ++triggered; });
    menu.choice = &command;

    events.press(5, 5);
    posted();
    ASSERT_EQ(menu.openedAt.size(), 1u);
    EXPECT_TRUE(pressedWhileOpen);
    EXPECT_EQ(triggered, 1);
    // No release was sent for this press, yet once the menu has closed the button is up and the
    // window holds no drag widget.
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(window.dragWidget(), nullptr);

    // The menu closed at 10.5 s. This press comes at 10.649 s and is refused; the next comes at
    // 10.799 s, 299 ms after the closing, and opens the menu again.
    now += 149ms;
    events.press(5, 5);
    posted();
    EXPECT_EQ(menu.openedAt.size(), 1u) << "the press that closed the menu";
    events.release(5, 5);
    now += 150ms;
    events.press(5, 5);
    posted();
    EXPECT_EQ(menu.openedAt.size(), 2u);
    EXPECT_EQ(menu.openedAt.back(), button.toScreen(ui::Point{0, 0}));
}

TEST_F(ButtonTest, ADropDownWhoseButtonDiesWhileTheMenuIsOpenStopsThere) {
    auto doomed = std::make_unique<ui::Button>("Doomed", window);
    FakeMenu menu;
    doomed->menu = &menu;
    // The button is destroyed inside its own call to exec, so after exec returns it must not touch
    // its members.
    menu.whileOpen = [&] { doomed.reset(); };
    MouseEvent left;
    left.button = 1;
    doomed->onMouseDown(left);
    posted();
    EXPECT_EQ(menu.openedAt.size(), 1u);
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(ButtonTest, AFlatButtonShowsTheTintOfItsStrongestState) {
    button.setFlat(true);
    kvtest::RecordingPainter recorder;
    // Gives the colour of the first rounded fill, or a default Color when there is none.
    const auto tint = [&] {
        recorder.clear();
        button.draw(recorder.painter(), button.localRect());
        for (const kvtest::PaintCall& call : recorder.calls())
            if (call.op == "fill" && call.shape == "rounded")
                return std::get<ui::ColorBrush>(call.paint).color;
        return Color();
    };
    EXPECT_EQ(tint(), Color()) << "no state, no background";
    // The states pile up without being cleared, so the results also show their rank: pressed
    // covers hovered, and checked covers both.
    window.setHoverWidget(&button);
    EXPECT_EQ(tint(), ui::HoverColor(true));
    button.setPressed(true);
    EXPECT_EQ(tint(), ui::PressedColor());
    button.setChecked(true);
    EXPECT_EQ(tint(), ui::CheckedColor());
}

class ScaledButton : public ui::Button {
public:
    using ui::Button::Button;
    float scaleUIX() const override { return 1.5f; }
};

TEST_F(ButtonTest, AnIconBesideTheTextLeavesItsGapsAtTheUnit) {
    ScaledButton scaled("Text", window);
    scaled.setRect({0, 0, 200, 33});
    // A size of 0 gives the default of 16. iconSize stays in units and is scaled only for drawing,
    // where 16 becomes 24 at 1.5.
    scaled.setIconWithSize("symbol:cross", 0);
    EXPECT_EQ(scaled.iconSize, 16);
    kvtest::RecordingPainter recorder(1.5f);
    scaled.draw(recorder.painter(), scaled.localRect());
    // If no text was drawn this stays empty and the assertion below stops the test before values
    // is indexed.
    kvtest::PaintCall text;
    for (const kvtest::PaintCall& call : recorder.calls())
        if (call.op == "text")
            text = call;
    ASSERT_EQ(text.text, "Text");
    // The gap is 9 and the icon 24: the text starts 42 to the right.
    EXPECT_FLOAT_EQ(text.values[0], 42);
    EXPECT_EQ(scaled.defaultWidth(), 127);
    EXPECT_EQ(scaled.defaultHeight(), 33);
}

} // namespace
