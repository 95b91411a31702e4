/*
 * Checks labels, icons, image viewers, progress bars, lines, click widgets and sliders by their
 * default sizes, signals and recorded paint calls. The fixture fixes the font so that text sizes
 * can be worked out by hand, and drawn() paints a widget into a new recorder and returns its
 * calls. SliderTest builds on that fixture with a slider that has already been drawn once, because
 * drawing places the handle that the mouse tests press. Signals here are expected at once, with no
 * queue to pump.
 */
#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/themes/Theme.h"
#include "ui/widgets/Bars.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Lines.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kHome = 0x01000010;
constexpr int kEnd = 0x01000011;
constexpr int kLeft = 0x01000012;
constexpr int kUp = 0x01000013;

class SimpleWidgets : public testing::Test {
protected:
    SimpleWidgets() { testApp.app().setFont(ui::Font("Fake Sans", 12, 400)); }
    std::vector<kvtest::PaintCall> drawn(ui::Widget& widget, float scale = 1.0f) {
        // A new recorder for this draw keeps calls from earlier draws out of the result.
        kvtest::RecordingPainter recorder(scale);
        widget.draw(recorder.painter(), widget.localRect());
        return recorder.calls();
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
};

// Gives a widget type a scale of its own. The override has no effect while W's constructor runs,
// since the derived part does not exist yet.
template <typename W>
class Scaled : public W {
public:
    using W::W;
    float scaleUIX() const override { return scale; }
    float scale = 1.5f;
};

TEST_F(SimpleWidgets, EachWidgetNamesItsKindForAccessibility) {
    ui::Label label("&Name", window);
    ui::Icon icon("symbol:cross", 16, window);
    ui::ImageViewer viewer(window);
    ui::ProgressBar progress(window);
    ui::Slider slider(window);
    ui::HorLine hor(window, 7, 1);
    ui::VerLine ver(window, 7, 1);
    ui::ClickWidget click("symbol:x", window);
    const std::pair<ui::Widget*, int> ids[] = {{&label, 1},    {&icon, 7},   {&viewer, 7},
                                               {&progress, 0}, {&slider, 0}, {&hor, 0},
                                               {&ver, 0},      {&click, 0}};
    for (auto [widget, id] : ids) {
        EXPECT_EQ(widget->accessibilityId(), id);
        // Only the slider may be a tab stop. The condition lets it through either way, so this
        // does not prove that it is one.
        EXPECT_FALSE(widget->isTabStop() && widget != &slider);
    }
    EXPECT_EQ(label.accessibilityName(), "Name");
    EXPECT_TRUE(label.isTransparent());
    EXPECT_TRUE(icon.isTransparent());
}

TEST_F(SimpleWidgets, ALabelMeasuresItsWidthOnceUntilItsTextStyleOrSizeChanges) {
    ui::Label label("Save", window);
    EXPECT_EQ(label.defaultWidth(), 24); // 4 characters of 6 points
    EXPECT_TRUE(label.cacheValid);
    label.setText("Save &all");
    EXPECT_FALSE(label.cacheValid);
    // The ampersand marks a mnemonic and is not measured: "Save all" has 8 characters of 6, so 48.
    EXPECT_EQ(label.defaultWidth(), 48);
    label.setRect({0, 0, 50, 20});
    EXPECT_FALSE(label.cacheValid);
    // Measuring again makes the cache valid, so that the next change can be seen to clear it. The
    // same is done before onRescale.
    label.defaultWidth();
    label.setTextStyle(1.0f, 300);
    EXPECT_FALSE(label.cacheValid);
    label.defaultWidth();
    label.onRescale();
    EXPECT_FALSE(label.cacheValid);
    EXPECT_EQ(label.defaultHeight(), 15);
}

TEST_F(SimpleWidgets, ALabelScalesAndWeightsItsFont) {
    testApp.app().setFont(ui::Font("Fake Sans", 13, 400));
    ui::Label bigger("x", 1.2f, 0, window);
    ui::Label smaller("x", 0.8f, 300, window);
    // Sizes are rounded to the nearest whole number: 13 * 1.2 = 15.6 gives 16, and 13 * 0.8 = 10.4
    // gives 10. The extra weight is added to the font's own, 400 + 300 = 700.
    EXPECT_EQ(bigger.effectiveFont().size, 16);
    EXPECT_EQ(smaller.effectiveFont().size, 10);
    EXPECT_EQ(smaller.effectiveFont().weight, 700);
}

TEST_F(SimpleWidgets, AWrappingLabelWrapsAtItsWrapWidthElseItsCurrentWidth) {
    Scaled<ui::Label> label("aaaa bbbb cccc", window);
    label.wordWrap = true;
    label.wrapWidth = 40; // 60 points at 1.5: "aaaa bbbb" fits, "cccc" wraps
    // Two lines of 15 make 30, and the width is that of the longer line, 9 characters of 6, so 54.
    EXPECT_EQ(label.defaultHeight(), 30);
    EXPECT_EQ(label.defaultWidth(), 54);
    // A wrap width of 0 means the label's current width counts. At 30 only one word of 24 fits on
    // a line, giving three lines and 45; at 100 the whole text of 84 fits on one.
    label.wrapWidth = 0;
    label.setRect({0, 0, 30, 10});
    EXPECT_EQ(label.defaultHeight(), 45);
    label.setRect({0, 0, 100, 10});
    EXPECT_EQ(label.defaultHeight(), 15);
}

TEST_F(SimpleWidgets, ALabelDrawsInItsColourOverItsBackground) {
    ui::Label label("Hi", window);
    label.setRect({0, 0, 40, 20});
    label.backgroundColor = [] { return Color::fromRgb(1, 2, 3); };
    label.textColor = [] { return Color::fromRgb(9, 8, 7); };
    const auto calls = drawn(label);
    // At least four calls are needed: save, background, text and restore. The background must come
    // straight after the save so that it lies under the text.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front().op, "save");
    EXPECT_EQ(calls[1].describe(), "fill rect 0 0 40 20");
    EXPECT_EQ(std::get<ui::ColorBrush>(calls[1].paint).color, Color::fromRgb(1, 2, 3));
    const auto text = std::find_if(calls.begin(), calls.end(),
                                   [](const kvtest::PaintCall& c) { return c.op == "text"; });
    ASSERT_NE(text, calls.end());
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(text->run.color, Color::fromRgb(9, 8, 7));
    EXPECT_EQ(text->run.mode, ui::TextClip);
    EXPECT_EQ(calls.back().op, "restore");
}

TEST_F(SimpleWidgets, AProgressBarPassesItsUnlimitedFractionAndIsFullWithoutARange) {
    ui::ProgressBar bar(window);
    bar.setRect({0, 0, 100, 7});
    EXPECT_EQ(bar.defaultHeight(), 7);
    // Gives the width of the first clip, or -1 if the bar did not clip at all.
    const auto clipWidth = [&] {
        for (const kvtest::PaintCall& call : drawn(bar))
            if (call.op == "clip")
                return call.values[2];
        return -1.0f;
    };
    testApp.app().setTheme(ui::FlatTheme);
    // No range has been set yet, and the bar counts as full.
    EXPECT_FLOAT_EQ(clipWidth(), 100);
    bar.maximum = 100;
    bar.value = 150;
    // The fraction 150 / 100 is not cut to 1, so the clip is 150 wide on a bar of 100.
    EXPECT_FLOAT_EQ(clipWidth(), 150);
}

TEST_F(SimpleWidgets, AnImageViewerFitsItsImageAndCentresItWhenAsked) {
    ui::ImageViewer viewer(window);
    viewer.setRect({0, 0, 200, 100});
    // The fake painting takes these bytes as an image of 50 by 50, as the default width below
    // confirms.
    Buffer bytes;
    for (const char c : std::string("image 50x50"))
        bytes.push_back(uint8_t(c));
    viewer.loadBuffer(bytes);
    EXPECT_EQ(viewer.defaultWidth(), 50);
    // The image is enlarged by the smaller of 200 / 50 and 100 / 50, so by 2, to 100 by 100.
    // Centring then moves it right by half of the 100 left over.
    EXPECT_EQ(drawn(viewer).back().describe(), "raster 0 0 100 100 1");
    viewer.centred = true;
    EXPECT_EQ(drawn(viewer).back().describe(), "raster 50 0 100 100 1");
    int clicks = 0;
    viewer.clickSignal.connect([&] { ++clicks; });
    kvtest::WidgetEvents(viewer).press(5, 5, 2);
    EXPECT_EQ(clicks, 1) << "emitted at once, by any button";
    viewer.unload();
    EXPECT_TRUE(drawn(viewer).empty());
    EXPECT_EQ(viewer.defaultWidth(), 0);
}

TEST_F(SimpleWidgets, LinesAreOneLineWidthBarsOverTheMiddleFraction) {
    ui::HorLine hor(window, 7, 0.5);
    hor.setRect({0, 0, 100, 7});
    const auto calls = drawn(hor);
    ASSERT_EQ(calls.size(), 1u);
    // Half of 100 is 50, centred from x = 25. The line is 1 thick in a height of 7, so it sits at
    // y = (7 - 1) / 2 = 3.
    EXPECT_EQ(calls[0].describe(), "fill rect 25 3 50 1");
    EXPECT_EQ(hor.defaultHeight(), 7);
    ui::VerLine ver(window, 5, 1);
    ver.setRect({0, 0, 5, 40});
    EXPECT_EQ(drawn(ver)[0].describe(), "fill rect 2 0 1 40");
    EXPECT_EQ(ver.defaultWidth(), 5);
}

TEST_F(SimpleWidgets, AClickWidgetEmitsAtOnceAndTintsWhenHovered) {
    ui::ClickWidget click("symbol:x", window);
    click.setRect({0, 0, 24, 24});
    EXPECT_EQ(click.defaultWidth(), 18);
    int clicks = 0;
    click.clickSignal.connect([&] { ++clicks; });
    kvtest::WidgetEvents(click).press(3, 3);
    EXPECT_EQ(clicks, 1);
    window.setHoverWidget(&click);
    const auto calls = drawn(click);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].describe(), "fill rounded 0 0 24 24 3.3");
    EXPECT_EQ(std::get<ui::ColorBrush>(calls[0].paint).color, ui::HoverColor(true));
    click.setEnabled(false);
    // Called directly, so it is the widget itself that has to refuse the press when disabled.
    click.onMouseDown({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimpleWidgets, AnIconIsItsSizeInUnits) {
    Scaled<ui::Icon> icon("symbol:cross", 32, window);
    EXPECT_EQ(icon.defaultWidth(), 48);
    EXPECT_EQ(icon.defaultHeight(), 48);
    ui::Icon missing("no-such-icon.png", 16, window);
    missing.setRect({0, 0, 16, 16});
    // An icon that cannot be loaded draws nothing at all.
    EXPECT_TRUE(drawn(missing).empty());
}

class SliderTest : public SimpleWidgets {
protected:
    SliderTest() {
        slider.setRect({0, 0, 100, 20});
        slider.setRange(0, 10);
        slider.valueChanged.connect([this](int v) { emitted.push_back(v); });
        testApp.app().setTheme(ui::ThreeDTheme);
        drawn(slider); // places the handle
    }
    // Built on the base fixture's window, which therefore exists before the slider and outlives
    // it.
    ui::Slider slider{window};
    kvtest::WidgetEvents events{slider};
    std::vector<int> emitted;
};

TEST_F(SliderTest, KeepsItsValueInRange) {
    slider.setValue(20);
    EXPECT_EQ(slider.value, 10);
    slider.setValue(-3);
    EXPECT_EQ(slider.value, 0);
    slider.setValue(7);
    slider.setRange(0, 5);
    // Narrowing the range pulls the value in as well, from 7 to 5.
    EXPECT_EQ(slider.value, 5);
    // setValue and setRange change the value silently; changeValue is the one that emits.
    EXPECT_TRUE(emitted.empty());
    slider.changeValue(3);
    EXPECT_EQ(emitted, std::vector<int>{3});
}

TEST_F(SliderTest, APressBesideTheHandleJumpsAndDraggingFollows) {
    // The handle is 4 wide each side at value 0, centred at x = 4.
    EXPECT_EQ(slider.handleRect(), (ui::Rect{0, 1, 8, 18}));
    // The centre of the handle can travel from 4 to 96, so x = 50 is halfway: (50 - 4) / 92 of 10
    // is 5. Points beyond either end give the nearest limit.
    EXPECT_EQ(slider.calcValue(50), 5);
    EXPECT_EQ(slider.calcValue(0), 0);
    EXPECT_EQ(slider.calcValue(200), 10);
    events.press(4, 10);
    EXPECT_TRUE(emitted.empty()) << "a press on the handle only grabs it";
    EXPECT_TRUE(slider.dragging);
    events.move(96, 10);
    EXPECT_EQ(slider.value, 10);
    events.release(96, 10);
    EXPECT_FALSE(slider.dragging);
    // The handle is now at the right end, so this press lands beside it and jumps straight to 5.
    events.press(50, 10);
    EXPECT_EQ(emitted, (std::vector<int>{10, 5}));
}

TEST_F(SliderTest, TheWheelAndKeysStepWithoutHandlingTheKey) {
    window.setFocusWidget(&slider);
    slider.setValue(5);
    // The wheel moves by one step whatever its amount: 3 goes from 5 to 6, 0 emits nothing and -1
    // goes back to 5.
    events.wheel(10, 10, 3);
    events.wheel(10, 10, 0);
    events.wheel(10, 10, -1);
    // The value steps up, but the key is reported as not handled.
    EXPECT_FALSE(events.keyDown(kUp));
    events.keyDown(kLeft);
    events.keyDown(kEnd);
    events.keyDown(kHome);
    EXPECT_EQ(emitted, (std::vector<int>{6, 5, 6, 5, 10, 0}));
    slider.setRange(5, 10);
    // Writing the field directly skips the range check that setValue makes. The step from 2 would
    // give 3, which is then raised to 5.
    slider.value = 2; // below the range, as an owner may set it
    events.keyDown(kUp);
    EXPECT_EQ(slider.value, 5) << "an increase below the minimum gives the minimum";
}

TEST_F(SliderTest, ADisabledSliderIgnoresInput) {
    window.setFocusWidget(&slider);
    slider.setEnabled(false);
    MouseEvent press;
    // Far from the handle at value 0, so an enabled slider would jump here.
    press.x = 90;
    slider.onMouseDown(press);
    events.keyDown(kEnd);
    events.wheel(10, 10, 1);
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(slider.value, 0);
}

} // namespace
