/*
 * Checks how a ui::PopupWindow is shown, recorded and hidden in relation to its owner window and
 * the application. Showing it makes it app.popup(); hiding or destroying it clears that record,
 * and presses, focus changes or deactivation reported by either window look the pop-up up there to
 * hide it. Each show and hide also stamps a time, and a show that follows too closely is refused.
 * The fixture replaces the clock behind that check, so time stands still until a test calls
 * later(), and a show right after another event needs such a step first.
 */
#include "ui/windows/PopupWindow.h"

#include "support/ui/ListedWidgets.h"
#include "support/ui/UiTestApp.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kvtest::InputWidget;
using kvtest::Mouse;
using Clock = std::chrono::steady_clock;

// An owner window that uses the colour set of the number it is given.
class ColouredWindow : public kvtest::TestWindow {
public:
    explicit ColouredWindow(int colours)
        : kvtest::TestWindow("owner", kvtest::NewJournal()), m_colours(colours) {}
    // The pop-up takes its colours by this number: in the tests below 1 leads to app.userColors(1)
    // and -1 to ui::SystemColors().
    int colorSettingsId() const override { return m_colours; }

private:
    int m_colours;
};

// A widget that opens the pop-up when it is pressed, as a drop-down button does.
class Opener : public InputWidget {
public:
    Opener(ui::Window& window, ui::PopupWindow& popup)
        : InputWidget(window, "opener", kvtest::NewJournal(), {0, 0, 50, 20}), m_popup(popup) {}
    // By the time this runs, the window's own handling of the press has already hidden a shown
    // pop-up. Whether the show below succeeds then depends on how much time has passed since that
    // hide.
    void onMouseDown(const MouseEvent& e) override {
        InputWidget::onMouseDown(e);
        m_popup.showWindow(true);
    }

private:
    // Held by reference, so the pop-up must be alive whenever the opener is pressed.
    ui::PopupWindow& m_popup;
};

class PopupWindowTest : public testing::Test {
protected:
    // The body runs after all members declared below have been built, so owner, popup and now can
    // be used here.
    PopupWindowTest() {
        owner.showWindow(true);
        // The debounce sees only the time the test sets.
        popup.priv().showClock = [this] { return now; };
    }
    // Moves only the time the debounce of popup sees; nothing sleeps.
    void later(int ms) { now += std::chrono::milliseconds(ms); }
    // Shows the pop-up a second after anything before, so the debounce lets it through.
    void showPopup() {
        later(1000);
        popup.showWindow(true);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
        // hidden pop-up and fail further down.
        ASSERT_TRUE(popup.isWindowVisible());
    }

    // Built from top to bottom: the windows need the application, and popup needs owner. They are
    // destroyed in reverse, so the pop-up goes before its owner.
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    ColouredWindow owner{1};
    ui::PopupWindow popup{owner, true, false};
    Clock::time_point now = Clock::now();
};

TEST_F(PopupWindowTest, IsAHiddenPopUpOverItsOwnerAndNotAMainWindow) {
    EXPECT_EQ(popup.windowType(), ui::PopupWindowType);
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_EQ(&popup.ownerWindow(), &owner);
    EXPECT_EQ(popup.parentWindowId(), owner.windowId());
    // The owner is checked twice, in the window's own answer and in what the native side was given
    // as parent.
    EXPECT_EQ(testApp.platform().backend(popup).parent(), owner.windowId());
    EXPECT_EQ(app.mainWindows(), std::vector<ui::Window*>{&owner});
    EXPECT_EQ(app.popup(), nullptr);
}

TEST_F(PopupWindowTest, ShowingItLeavesTheOwnerTheKeyWindow) {
    ASSERT_TRUE(owner.isWindowActivated());
    showPopup();
    EXPECT_TRUE(owner.isWindowActivated());
    EXPECT_FALSE(popup.isWindowActivated());
}

TEST_F(PopupWindowTest, TheShadowIsAskedOfTheNativeWindowOnlyWhenWanted) {
    // The fixture passes false as the third argument and gets no shadow; the pop-up built below
    // from the owner alone gets one by default.
    EXPECT_FALSE(popup.hasShadow());
    EXPECT_FALSE(testApp.platform().backend(popup).hasShadow);
    ui::PopupWindow shadowed(owner);
    EXPECT_TRUE(shadowed.hasShadow());
    EXPECT_TRUE(testApp.platform().backend(shadowed).hasShadow);
}

TEST_F(PopupWindowTest, TakesTheColourSetOfItsOwnerNotTheSystemColours) {
    app.loadColors(0, {{"Panel", 0}});
    // Guards the index: userColors(1) is used from here on and needs at least two sets.
    ASSERT_GT(app.userColorCount(), 1);
    EXPECT_EQ(popup.colorSettingsId(), 1);
    // Comparing addresses shows that the pop-up uses the very object of the application, so the
    // colour set below is seen through it at once.
    EXPECT_EQ(&popup.colorSettings(), &app.userColors(1));
    app.userColors(1).setColor(3, Color::fromRgb(1, 2, 3));
    EXPECT_EQ(popup.colorSettings().panelColor(), Color::fromRgb(1, 2, 3));
    EXPECT_NE(ui::SystemColors().panelColor(), Color::fromRgb(1, 2, 3));
    ColouredWindow plain(-1);
    ui::PopupWindow systemPopup(plain);
    EXPECT_EQ(&systemPopup.colorSettings(), &ui::SystemColors());
}

TEST_F(PopupWindowTest, ShowingRecordsItAsTheApplicationsPopUpAndHidingClearsIt) {
    showPopup();
    EXPECT_EQ(app.popup(), &popup);
    later(1000);
    popup.showWindow(false);
    EXPECT_EQ(app.popup(), nullptr);
    EXPECT_FALSE(popup.isWindowVisible());
}

TEST_F(PopupWindowTest, ASecondClickOnTheOpenerClosesThePopUpInsteadOfReopeningIt) {
    auto* opener = new Opener(owner, popup);
    owner.setWidget(opener);
    opener->setRect({0, 0, 50, 20});
    showPopup();
    // The press hides the pop-up before the opener sees it; the opener's show comes too soon.
    ui::Window_onMouseDown(&owner, Mouse(10, 10), 1);
    EXPECT_FALSE(popup.isWindowVisible());
    EXPECT_EQ(app.popup(), nullptr);
    // A later click opens it again.
    later(1000);
    // The same press now opens the pop-up: there is none to hide first, and the last stamp is a
    // second old.
    ui::Window_onMouseDown(&owner, Mouse(10, 10), 1);
    EXPECT_TRUE(popup.isWindowVisible());
    EXPECT_EQ(app.popup(), &popup);
}

TEST_F(PopupWindowTest, AShowWithin50MsOfTheLastShowOrHideIsRefused) {
    showPopup();
    // Hiding is not held back by the debounce: this takes effect at the same instant as the show
    // before it.
    popup.showWindow(false);
    later(49);
    // 49 ms after the hide is still too soon. The next try comes 99 ms after the hide and 50 ms
    // after this refused one.
    popup.showWindow(true);
    EXPECT_FALSE(popup.isWindowVisible());
    later(50);
    popup.showWindow(true);
    EXPECT_TRUE(popup.isWindowVisible());
}

// What hides a shown pop-up, and what does not.
struct HideCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char* name;
    // A plain function pointer, so the lambdas in the list cannot capture and get both windows as
    // arguments.
    void (*act)(ui::Window& owner, ui::PopupWindow& popup);
    bool hides;
};

class PopupHideTest : public PopupWindowTest, public testing::WithParamInterface<HideCase> {};

TEST_P(PopupHideTest, HidesOnClicksAndFocusChangesElsewhere) {
    // The acts find these widgets by creation order: ListedWidgets(owner)[0] is a and [1] is b,
    // and ListedWidgets(popup)[0] is item. Adding or reordering widgets here changes what the
    // cases do.
    InputWidget a(owner, "a", kvtest::NewJournal(), {0, 0, 20, 20});
    InputWidget b(owner, "b", kvtest::NewJournal(), {30, 0, 20, 20});
    InputWidget item(popup, "item", kvtest::NewJournal(), {0, 0, 20, 20});
    showPopup();
    GetParam().act(owner, popup);
    if (GetParam().hides) {
        EXPECT_FALSE(popup.isWindowVisible());
        EXPECT_EQ(app.popup(), nullptr);
        // Hiding stamped the time: a show asked at once is refused.
        popup.showWindow(true);
        EXPECT_FALSE(popup.isWindowVisible());
    } else {
        EXPECT_TRUE(popup.isWindowVisible());
        EXPECT_EQ(app.popup(), &popup);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupHideTest,
    testing::Values(
        HideCase{"PressInTheOwner",
                 [](ui::Window& owner, ui::PopupWindow&) {
                     // The point lies outside a and b, so a press on empty owner area is enough to
                     // hide the pop-up.
                     ui::Window_onMouseDown(&owner, Mouse(100, 100), 1);
                 },
                 true},
        HideCase{"PressInThePopUp",
                 [](ui::Window&, ui::PopupWindow& popup) {
                     ui::Window_onMouseDown(&popup, Mouse(5, 5), 1);
                 },
                 false},
        HideCase{"FocusMovesBetweenTheOwnersWidgets",
                 [](ui::Window& owner, ui::PopupWindow&) {
                     // The first call only gives the focus to a, which by itself hides nothing, as
                     // the next case shows. It is the move from a to b that hides the pop-up.
                     owner.setFocusWidget(kvtest::ListedWidgets(owner)[0]);
                     owner.setFocusWidget(kvtest::ListedWidgets(owner)[1]);
                 },
                 true},
        HideCase{"FirstFocusInTheOwner",
                 [](ui::Window& owner, ui::PopupWindow&) {
                     // No widget had the focus before, so none loses it and the pop-up stays.
                     owner.setFocusWidget(kvtest::ListedWidgets(owner)[1]);
                 },
                 false},
        HideCase{"FocusMovesInsideThePopUp",
                 [](ui::Window&, ui::PopupWindow& popup) {
                     auto* other = new InputWidget(popup, "other", kvtest::NewJournal(), {});
                     popup.setFocusWidget(kvtest::ListedWidgets(popup)[0]);
                     popup.setFocusWidget(other);
                     // The case made this widget, so it also removes it, while it still has the
                     // focus; that must not hide the pop-up either.
                     delete other;
                 },
                 false},
        HideCase{
            "NativeFocusChangeInTheOwner",
            [](ui::Window& owner, ui::PopupWindow&) { ui::Popup_onNativeFocusChanged(&owner); },
            true},
        HideCase{
            "NativeFocusChangeInThePopUp",
            [](ui::Window&, ui::PopupWindow& popup) { ui::Popup_onNativeFocusChanged(&popup); },
            false},
        HideCase{"OwnerStopsBeingKey",
                 [](ui::Window& owner, ui::PopupWindow&) { owner.onNativeDeactivated(); }, true},
        HideCase{"PopUpStopsBeingKey",
                 [](ui::Window&, ui::PopupWindow& popup) { popup.onNativeDeactivated(); }, true}),
    [](const testing::TestParamInfo<HideCase>& info) { return std::string(info.param.name); });

TEST_F(PopupWindowTest, ADestroyedShownPopUpIsNoLongerTheApplicationsPopUp) {
    auto shown = std::make_unique<ui::PopupWindow>(owner);
    shown->showWindow(true);
    ASSERT_EQ(app.popup(), shown.get());
    shown.reset();
    EXPECT_EQ(app.popup(), nullptr);
    // A click elsewhere afterwards finds no pop-up to hide.
    ui::Window_onMouseDown(&owner, Mouse(5, 5), 1);
    // Both routes that hide a shown pop-up in the cases above must also cope with none being
    // recorded.
    owner.onNativeDeactivated();
    EXPECT_EQ(app.popup(), nullptr);
}

// A destructor that cleared the record without checking whose it is would drop popup here, and
// later clicks could no longer hide it.
TEST_F(PopupWindowTest, DestroyingAHiddenPopUpLeavesTheShownOneRecorded) {
    showPopup();
    { ui::PopupWindow other(owner); }
    EXPECT_EQ(app.popup(), &popup);
}

} // namespace
