/*
 * Follows the steady tip, the value text a window shows near a point, from showTip() through
 * repainting and drawing to its removal by a timer. The first fixture works on the tip inside a
 * shown window and reads which areas were asked to repaint; the second draws a tip of its own into
 * a recording painter and checks the calls. Showing a tip never starts the timer: a mouse or key
 * release or hideTip() does, and only while a text shows. Once started, the timer goes on ticking,
 * and each tick empties the text.
 */
#include "ui/windows/SteadyTip.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/input/KeyCodes.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kvtest::InputWidget;
using kvtest::Mouse;
using Lines = std::vector<std::string>;

class SteadyTipTest : public testing::Test {
protected:
    SteadyTipTest() {
        window.showWindow(true);
        // Starts each test with an empty list, so repainted() tells only what the test itself
        // caused.
        backend.invalidRects.clear();
    }
    // Looked up in the window's private part, so this is the same tip that window.showTip()
    // changes.
    ui::SteadyTip& tip() { return window.priv().tip; }
    // The timer's tick, as the queue would run it.
    void tick() { tip().hideTimer().timeout(); }
    // Takes the list and empties it, so each call answers for the time since the previous one.
    // Some tests call it just to discard what came before.
    std::vector<ui::Rect> repainted() {
        std::vector<ui::Rect> out = backend.invalidRects;
        backend.invalidRects.clear();
        return out;
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    kvtest::FakeWindowBackend& backend = testApp.platform().backend(window);
};

TEST_F(SteadyTipTest, ThePositionIsRoundedAndTheAreaIsClampedToTheClientArea) {
    // 100.4 goes down to 100 and 20.6 up to 21. The area begins 110 left of and 15 above that
    // point: -10 is cut to 0, leaving a width of 210, and 21 - 15 gives 6.
    window.showTip("64", {100.4f, 20.6f});
    EXPECT_EQ(tip().text(), "64");
    EXPECT_EQ(tip().position(), (ui::Point{100, 21}));
    // 220 x 60 around the point, less the 10 points left of the client area.
    EXPECT_EQ(tip().area(), (ui::Rect{0, 6, 210, 60}));
    EXPECT_EQ(repainted(), std::vector<ui::Rect>{tip().area()});
}

TEST_F(SteadyTipTest, TheAreaKeepsItsSizeInsideAndShrinksToNothingFarOutside) {
    window.showTip("x", {300, 200});
    // Nothing is cut here: 300 - 110 = 190 and 200 - 15 = 185.
    EXPECT_EQ(tip().area(), (ui::Rect{190, 185, 220, 60}));
    window.showTip("x", {-300, 5});
    // Across, the area would run from -410 to -190, wholly outside, so the width is 0 and not
    // negative. Down, it would run from -10 to 50, so 50 remain.
    EXPECT_EQ(tip().area(), (ui::Rect{0, 0, 0, 50}));
}

TEST_F(SteadyTipTest, ANewTipRepaintsTheOldAreaAndTheNewOne) {
    window.showTip("1", {200, 100});
    const ui::Rect first = tip().area();
    repainted();
    window.showTip("2", {300, 100});
    // The old area must be repainted as well, or the previous text would stay on screen where the
    // new area does not cover it.
    EXPECT_EQ(repainted(), (std::vector<ui::Rect>{first, tip().area()}));
}

TEST_F(SteadyTipTest, APositionAtTheOriginIsNeverRepaintedButStillDrawn) {
    window.showTip("0", {0.2f, 0.4f});
    EXPECT_EQ(tip().position(), (ui::Point{0, 0}));
    // The position is compared after rounding: 0.2,0.4 becomes 0,0, for which no repaint is
    // requested. The test therefore has to paint by itself below.
    EXPECT_TRUE(repainted().empty());
    window.paint({0, 0, 50, 50});
    bool drewText = false;
    for (const auto& call : painting.platform().calls())
        drewText = drewText || (call.op == "text" && call.text == "0");
    EXPECT_TRUE(drewText);
}

TEST_F(SteadyTipTest, MouseUpKeyUpAndHideTipStartThe800MsTimerOnlyWhenATextShows) {
    using Start = void (*)(ui::Window&);
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have three different types and could not share one list.
    for (Start start : {+[](ui::Window& w) { ui::Window_onMouseUp(&w, Mouse(1, 1)); },
                        +[](ui::Window& w) { ui::Window_onKeyUp(&w, ui::Key_Enter); },
                        +[](ui::Window& w) { w.hideTip(); }}) {
        // A new window for each way of starting, so that a timer started by one cannot pass for
        // the work of the next.
        kvtest::UnitWindow w;
        w.showWindow(true);
        start(w);
        EXPECT_FALSE(w.priv().tip.hideTimer().isActive());
        w.showTip("5", {50, 50});
        EXPECT_FALSE(w.priv().tip.hideTimer().isActive());
        start(w);
        EXPECT_TRUE(w.priv().tip.hideTimer().isActive());
        EXPECT_EQ(w.priv().tip.hideTimer().interval(), 800);
    }
}

TEST_F(SteadyTipTest, EachTickClearsTheTextAndRepaintsTheAreaAndTheTimerKeepsRunning) {
    // A knob being dragged: the tip comes with every move, the first release starts the timer.
    window.showTip("10", {120, 40});
    window.hideTip();
    // The second hideTip() below finds the timer running and must leave its expiry alone.
    // Otherwise a steady stream of moves and releases would keep pushing the removal away.
    const auto expiry = tip().hideTimer().expiry();
    window.showTip("11", {120, 40});
    window.hideTip();
    EXPECT_EQ(tip().hideTimer().expiry(), expiry) << "a running timer is not restarted";
    repainted();
    tick();
    EXPECT_EQ(tip().text(), "");
    // The position outlives the text, which is how the tick still knows the area to repaint.
    EXPECT_EQ(tip().position(), (ui::Point{120, 40}));
    EXPECT_EQ(repainted(), std::vector<ui::Rect>{tip().area()});
    window.showTip("12", {120, 40});
    EXPECT_EQ(tip().text(), "12");
    tick();
    EXPECT_EQ(tip().text(), "");
    // The timer repeats, so a tip shown later goes at the next tick even without a release, as
    // "12" did, and possibly sooner than 800 ms after it appeared.
    EXPECT_TRUE(tip().hideTimer().isActive());
}

TEST_F(SteadyTipTest, TheRunningTimerClearsTheTipThroughTheQueue) {
    window.showTip("7", {60, 30});
    // No tick() by hand in this test: the real timer has to fire while the queue is pumped.
    window.hideTip();
    // The tick is expected within the interval; seconds are allowed for a loaded machine.
    EXPECT_TRUE(kvtest::PumpUntil([this] { return tip().text().empty(); }, 5000));
}

TEST_F(SteadyTipTest, AWidgetsSteadyTipIsItsWindowsTipAtTheWindowPoint) {
    InputWidget knob(window, "knob", kvtest::NewJournal(), {40, 40, 30, 30});
    knob.setSteadyTip("99", {55.5f, 78});
    EXPECT_EQ(tip().text(), "99");
    // The point is taken in window coordinates: 55.5 rounds to 56 and the knob's own origin of
    // 40,40 is not added.
    EXPECT_EQ(tip().position(), (ui::Point{56, 78}));
    // Despite the similar name, the widget's showTip() is a request for the native tool tip,
    // counted by the backend.
    knob.showTip();
    EXPECT_EQ(backend.toolTipRequests, 1);
}

TEST_F(SteadyTipTest, ATipGivenBeforeTheFirstShowRepaintsNothingUntilThen) {
    kvtest::UnitWindow fresh;
    auto& freshBackend = testApp.platform().backend(fresh);
    fresh.showTip("3", {80, 80});
    EXPECT_TRUE(freshBackend.invalidRects.empty());
    fresh.showWindow(true);
    fresh.showTip("4", {80, 80});
    // Both come from the second tip: the old area and the new one, requested separately although
    // they are the same. The first tip was remembered, but added nothing while the window was
    // hidden.
    EXPECT_EQ(freshBackend.invalidRects.size(), 2u);
}

class SteadyTipDrawTest : public testing::Test {
protected:
    SteadyTipDrawTest() {
        // Characters of the fake text engine are half the font size wide: 6 points here.
        ui::Font font = testApp.app().font();
        font.size = 12;
        font.weight = 400;
        testApp.app().setFont(font);
    }
    // Every call uses a fresh window and tip. The parent is set before the text is shown, and
    // owner is declared before steady so that it outlives it.
    Lines draw(const std::string& text, ui::Point at, float scale) {
        kvtest::RecordingPainter recording(scale);
        kvtest::UnitWindow owner;
        ui::SteadyTip steady;
        steady.setParent(&owner);
        steady.show(text, at);
        steady.draw(recording.painter());
        // Kept so that tests can build their expected heights from the font in use instead of a
        // fixed number.
        fontHeight = recording.painter().getFontHeight();
        return recording.described();
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    int fontHeight = 0;
};

TEST_F(SteadyTipDrawTest, NothingIsDrawnWithoutAText) {
    EXPECT_TRUE(draw("", {50, 50}, 1).empty());
}

TEST_F(SteadyTipDrawTest, TheTextWidthIsRoundedUpTo8UnitsAndTheBoxGrowsAroundIt) {
    // Five characters: 30 points, rounded up to 32; the box adds 6 on each side and 3 above
    // and below.
    const Lines calls = draw("abcde", {100, 40}, 1);
    const std::string h = std::to_string(fontHeight);
    const std::string boxH = std::to_string(fontHeight + 6);
    ASSERT_EQ(calls.size(), 9u) << testing::PrintToString(calls);
    EXPECT_EQ(calls[0].rfind("shadow 0 6 6", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("fill rounded 78 37 44 " + boxH, 0), 0u) << calls[1];
    EXPECT_EQ(calls[2], "endShadow");
    EXPECT_EQ(calls[3].rfind("fill rounded 78.5 37.5 43 " + std::to_string(fontHeight + 5), 0), 0u)
        << calls[3];
    // Fill and outline are inset by half a point on each side, which makes 78 into 78.5 and 44
    // into 43.
    EXPECT_EQ(calls[4].rfind("stroke rounded 78.5 37.5 43", 0), 0u) << calls[4];
    // The text is centred inside its rectangle, clipped to it.
    EXPECT_EQ(calls[6], "clip 84 40 32 " + h);
    EXPECT_EQ(calls[7].substr(0, 5), "text ");
    // Only the start and the end of the line are compared, so the numbers between them are left
    // open.
    EXPECT_EQ(calls[7].substr(calls[7].size() - 6), " abcde");
}

TEST_F(SteadyTipDrawTest, TheColoursAreTheToolTipOnesWithATranslucentFillAndADarkOutline) {
    kvtest::RecordingPainter recording(1);
    kvtest::UnitWindow owner;
    ui::SteadyTip steady;
    steady.setParent(&owner);
    steady.show("a", {50, 50});
    steady.draw(recording.painter());
    Color fill = ui::TooltipColor();
    // The product is cut to a whole number, and the tip must do the same for the colours to
    // compare equal.
    fill.setAlpha(int(float(fill.alpha()) * 0.92f));
    const auto& calls = recording.calls();
    ASSERT_EQ(calls.size(), 9u);
    // Calls 3 and 4 are the inset fill and its outline, in the order the geometry test above
    // checks. std::get throws if the paint is not a plain colour.
    EXPECT_EQ(std::get<ui::ColorBrush>(calls[3].paint).color, fill);
    EXPECT_EQ(std::get<ui::ColorBrush>(calls[4].paint).color, fill.brighter(0.4));
    EXPECT_EQ(calls[7].run.color, ui::TooltipTextColor());
    EXPECT_EQ(calls[7].run.align, uint32_t(ui::TextHCenter));
}

TEST_F(SteadyTipDrawTest, AtScale2TheGridAndTheMarginsDouble) {
    const Lines calls = draw("abcde", {100, 40}, 2);
    ASSERT_EQ(calls.size(), 9u);
    // 30 points round up to 32 on a 16-point grid; the box grows by 12 and 6.
    EXPECT_EQ(calls[6].rfind("clip 84 40 32", 0), 0u) << calls[6];
    // The text rectangle still starts at 84 and is 32 wide, so the box starts at 84 - 12 = 72 and
    // 40 - 6 = 34, and is 32 + 24 = 56 wide.
    EXPECT_EQ(calls[1].rfind("fill rounded 72 34 56 " + std::to_string(fontHeight + 12), 0), 0u)
        << calls[1];
}

TEST_F(SteadyTipDrawTest, TheWindowDrawsTheTipLastOverItsOverlay) {
    kvtest::UnitWindow window;
    window.setWindowColor({});
    // A 1 x 1 fill serves as a mark that can be found again among the recorded calls.
    window.setOverlay([](ui::Painter& p, ui::Rect) { p.fillRect({0, 0, 1, 1}, Color()); });
    window.showWindow(true);
    window.showTip("tip", {30, 30});
    window.paint({0, 0, 100, 100});
    // Text calls are shortened to their text, so the tip can be searched for without knowing its
    // position or font.
    const Lines calls = [this] {
        Lines out;
        for (const auto& call : painting.platform().calls())
            out.push_back(call.op == "text" ? "text " + call.text : call.describe());
        return out;
    }();
    const auto overlay = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("fill rect 0 0 1 1", 0) == 0;
    });
    const auto text = std::find(calls.begin(), calls.end(), "text tip");
    // Both searches must succeed first: end() would otherwise take part in the comparison below,
    // and a missing text would count as drawn last.
    ASSERT_NE(overlay, calls.end());
    ASSERT_NE(text, calls.end());
    EXPECT_LT(overlay, text);
    EXPECT_EQ(calls.back(), "restore");
}

} // namespace
