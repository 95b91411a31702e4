/*
 * Checks the spectrum, the lightness bar, the swatch and the horizontal arrow on their own,
 * without a dialog. A test gives a control its rectangle, feeds it points or mouse events, and
 * reads back its HSL value, its signals or its paint calls. Presses and drags report through
 * hslChanged, double clicks through hslChosen. Paint calls arrive in two places: the spectrum's
 * cached picture is rendered on the fake platform as the size is set, while draw goes to the
 * recording painter. Both logs keep growing, so they are cleared before a step that is to be
 * judged alone.
 */
#include "ui_dialogs/pickers/ColorWidgets.h"
#include "PickerEvents.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

// A test window of a chosen UI unit.
class ScaledWindow : public kvtest::TestWindow {
public:
    explicit ScaledWindow(float scale) : TestWindow("w", kvtest::NewJournal()), m_scale(scale) {}
    // The controls take their UI unit from this override, so a test can size them at a fractional
    // scale without going through fonts.
    float scaleUIX() const override { return m_scale; }

private:
    float m_scale;
};

// False for NaN as well as for the infinities, which is what a division by a zero width or height
// would leave behind.
bool IsFinite(const HSL& hsl) {
    const auto [h, s, l] = hsl;
    return std::isfinite(h) && std::isfinite(s) && std::isfinite(l);
}

// The colour of a recorded fill; black for anything but a plain colour.
Color FillColor(const kvtest::PaintCall& call) {
    const auto* brush = std::get_if<ui::ColorBrush>(&call.paint);
    return brush != nullptr ? brush->color : Color();
}

// Keeps the calls in the order they were made, so comparing the result with a list also checks the
// paint order. The texts carry shapes but no colours; those are compared separately through
// FillColor.
std::vector<std::string> Described(const std::vector<kvtest::PaintCall>& calls,
                                   const std::string& op) {
    std::vector<std::string> out;
    for (const kvtest::PaintCall& call : calls)
        if (call.op == op)
            out.push_back(call.describe());
    return out;
}

class ColorWidgetsTest : public testing::Test {
protected:
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    kvtest::RecordingPainter recorder;
};

TEST_F(ColorWidgetsTest, DefaultSizesFollowTheUiUnitTruncated) {
    struct Case {
        float scale;
        int spectrumWidth, barWidth, height;
    };
    // Each part is scaled and cut to a whole number before it is multiplied or added. At 1.3 the
    // cell width 4 becomes 5.2 and so 5, the cell height 6 becomes 7, the strip of 14 becomes 18
    // and the gap of 2 stays 2. The spectrum is then 5 * 74 = 370 wide; scaling 296 as a whole
    // would give 384.
    const Case cases[] = {
        {1.0f, 4 * 74, 4 * 4 + 14 + 2, 6 * 37},
        {1.5f, 6 * 74, 6 * 4 + 21 + 3, 9 * 37},
        {1.3f, 5 * 74, 5 * 4 + 18 + 2, 7 * 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ScaledWindow scaled(c.scale);
        SpectrumCtrl spectrum(scaled);
        BarCtrl bar(scaled);
        ColorCtrl swatch(scaled);
        EXPECT_EQ(spectrum.defaultWidth(), c.spectrumWidth);
        EXPECT_EQ(spectrum.defaultHeight(), c.height);
        EXPECT_EQ(bar.defaultWidth(), c.barWidth);
        EXPECT_EQ(bar.defaultHeight(), c.height);
        // The swatch asks for 1 by 1 at every scale tested, so its real size has to come from
        // whoever lays it out.
        EXPECT_EQ(swatch.defaultWidth(), 1);
        EXPECT_EQ(swatch.defaultHeight(), 1);
    }
}

TEST_F(ColorWidgetsTest, NoneOfThePickersIsATabStopAndTheSwatchStartsOpaqueBlack) {
    SpectrumCtrl spectrum(window);
    BarCtrl bar(window);
    ColorCtrl swatch(window);
    EXPECT_FALSE(spectrum.isTabStop());
    EXPECT_FALSE(bar.isTabStop());
    EXPECT_FALSE(swatch.isTabStop());
    EXPECT_EQ(swatch.color, Color::fromRgb(0, 0, 0, 255));
    // No picture exists before the control gets its first size.
    EXPECT_EQ(spectrum.cacheSize(), (ui::Size{0, 0}));
}

TEST_F(ColorWidgetsTest, TheSpectrumMapsPointsToHueAcrossAndSaturationDownClampedToItsEdges) {
    SpectrumCtrl spectrum(window);
    spectrum.setRect({0, 0, 200, 100});
    // Only the lightness of 0.7 should come back from pointToHSL; hue and saturation differ from
    // the values expected below, so a stale one would show.
    spectrum.hsl = {0.3f, 0.4f, 0.7f};
    struct Case {
        ui::Point at;
        float hue, saturation;
    };
    // Hue is x / 200 and saturation is 1 - y / 100, so (50, 75) gives 0.25 for both. Each axis is
    // clamped by itself: (150, -1) keeps its hue of 0.75 and only the saturation is held at 1.
    const Case cases[] = {
        {{0, 0}, 0.0f, 1.0f},     {{200, 100}, 1.0f, 0.0f}, {{100, 50}, 0.5f, 0.5f},
        {{50, 75}, 0.25f, 0.25f}, {{-30, 400}, 0.0f, 0.0f}, {{900, -8}, 1.0f, 1.0f},
        {{150, -1}, 0.75f, 1.0f}, {{-1, 25}, 0.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const auto [h, s, l] = spectrum.pointToHSL(c.at);
        EXPECT_FLOAT_EQ(h, c.hue);
        EXPECT_FLOAT_EQ(s, c.saturation);
        EXPECT_FLOAT_EQ(l, 0.7f);
    }
}

TEST_F(ColorWidgetsTest, APointBeforeTheSpectrumsFirstSizeKeepsTheColourInsteadOfNaN) {
    SpectrumCtrl spectrum(window);
    spectrum.hsl = {0.2f, 0.6f, 0.5f};
    std::vector<HSL> changed;
    window.connect(spectrum.hslChanged, [&changed](const HSL& hsl) { changed.push_back(hsl); });
    // With no rectangle set, width and height are 0 and the mapping would divide by zero. The
    // current colour is returned instead.
    EXPECT_EQ(spectrum.pointToHSL({0, 0}), (HSL{0.2f, 0.6f, 0.5f}));
    spectrum.onMouseDown(kvtest::LeftAt(10, 10));
    // The press still reports once, with the colour unchanged, so listeners have to accept a
    // report that brings nothing new.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(IsFinite(changed[0]));
    EXPECT_EQ(changed[0], (HSL{0.2f, 0.6f, 0.5f}));
}

TEST_F(ColorWidgetsTest, TheBarMapsTheHeightToLightnessAndKeepsHueAndSaturation) {
    BarCtrl bar(window);
    // The fraction in the height matters: the bar works with 200 whole rows, so y = 100 gives
    // exactly 0.5 and not 1 - 100 / 200.7. The offset of 10 shows that points count from the
    // control's own corner.
    bar.setRect({10, 10, 32, 200.7f});
    bar.hsl = {0.6f, 0.2f, 0.9f};
    struct Case {
        ui::Point at;
        float lightness;
    };
    // Lightness falls from 1 at the top to 0 at the bottom. The x position plays no part, even at
    // -50, and y is clamped at both ends.
    const Case cases[] = {
        {{0, 0}, 1.0f},     {{5, 200}, 0.0f}, {{31, 100}, 0.5f},
        {{-50, 50}, 0.75f}, {{0, -20}, 1.0f}, {{0, 999}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const auto [h, s, l] = bar.pointToHSL(c.at);
        EXPECT_FLOAT_EQ(h, 0.6f);
        EXPECT_FLOAT_EQ(s, 0.2f);
        EXPECT_FLOAT_EQ(l, c.lightness);
    }
}

TEST_F(ColorWidgetsTest, ABarWithoutHeightKeepsTheLightnessInsteadOfNaN) {
    BarCtrl bar(window);
    bar.hsl = {0.1f, 0.2f, 0.3f};
    const HSL picked = bar.pointToHSL({4, 0});
    EXPECT_TRUE(IsFinite(picked));
    EXPECT_EQ(picked, (HSL{0.1f, 0.2f, 0.3f}));
}

TEST_F(ColorWidgetsTest, TheBarRepaintsFourteenUnitsAboveAndBelowWithoutGoingNegative) {
    BarCtrl bar(window);
    struct Case {
        ui::Rect rect, augmented;
    };
    // The arrow is centred on the current row and so reaches past the bar at either end, which is
    // why a larger area is repainted. In the second case the top would be 5 - 14 = -9 and is held
    // at 0, while the bottom stays at 5 + 100 + 14 = 119.
    const Case cases[] = {
        {{10, 30, 32, 100}, {10, 16, 32, 128}},
        {{10, 5, 32, 100}, {10, 0, 32, 119}},
        {{0, 0, 32, 50}, {0, 0, 32, 64}},
    };
    for (const Case& c : cases) {
        bar.setRect(c.rect);
        EXPECT_EQ(bar.augmentedRect(), c.augmented);
    }
    SpectrumCtrl spectrum(window);
    spectrum.setRect({12, 12, 296, 222});
    EXPECT_EQ(spectrum.augmentedRect(), spectrum.rect());
}

TEST_F(ColorWidgetsTest, PressingAndDraggingPickAndADoubleClickChooses) {
    SpectrumCtrl spectrum(window);
    spectrum.setRect({0, 0, 100, 100});
    std::vector<HSL> changed;
    std::vector<HSL> chosen;
    window.connect(spectrum.hslChanged, [&changed](const HSL& hsl) { changed.push_back(hsl); });
    window.connect(spectrum.hslChosen, [&chosen](const HSL& hsl) { chosen.push_back(hsl); });

    // Moving without a press first must not pick anything.
    spectrum.onMouseMove(kvtest::LeftAt(50, 50));
    EXPECT_TRUE(changed.empty());
    spectrum.onMouseDown(kvtest::LeftAt(25, 0));
    EXPECT_TRUE(spectrum.dragging());
    // A drag goes on outside the control, with the point clamped to its edges: x = -40 gives hue 0
    // and y = 150 gives saturation 0. The release at the same point adds no report of its own.
    spectrum.onMouseMove(kvtest::LeftAt(-40, 150));
    spectrum.onMouseUp(kvtest::LeftAt(-40, 150));
    EXPECT_FALSE(spectrum.dragging());
    spectrum.onMouseMove(kvtest::LeftAt(80, 80));
    // Two reports only, from the press and from the drag; the moves before and after count for
    // nothing. The last component is 0 because the spectrum passes on its own lightness, which
    // nothing has set here.
    EXPECT_EQ(changed, (std::vector<HSL>{{0.25f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}));
    EXPECT_TRUE(chosen.empty());

    spectrum.onMouseDoubleClick(kvtest::LeftAt(75, 50));
    EXPECT_EQ(chosen, (std::vector<HSL>{{0.75f, 0.5f, 0.0f}}));
    EXPECT_EQ(spectrum.hsl, (HSL{0.75f, 0.5f, 0.0f}));
    // The double click stores the colour and reports it as chosen, but sends no further
    // hslChanged.
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(ColorWidgetsTest, TheSpectrumIsRenderedOncePerSizeInCellsAtHalfLightness) {
    SpectrumCtrl spectrum(window);
    auto& calls = painting.platform().calls();
    // A reference to the live log, so calls made after the clear show up in it without fetching it
    // again.
    calls.clear();
    // Setting the size is what renders the picture. With cells of 4 by 6, an area of 8 by 12 holds
    // two columns of two rows, painted column by column.
    spectrum.setRect({0, 0, 8, 12});
    std::vector<std::string> cells;
    std::vector<Color> colors;
    for (const kvtest::PaintCall& call : calls)
        if (call.op == "fill") {
            cells.push_back(call.describe());
            colors.push_back(FillColor(call));
        }
    EXPECT_EQ(cells, (std::vector<std::string>{"fill rect 0 0 4 6", "fill rect 0 6 4 6",
                                               "fill rect 4 0 4 6", "fill rect 4 6 4 6"}));
    // Each cell takes the colour of its top left corner: the second column starts at 4 / 8, hue
    // 0.5, and the second row at 6 / 12, saturation 0.5. The lightness is fixed at 0.5, whatever
    // the control's own colour is.
    EXPECT_EQ(colors, (std::vector<Color>{Color::fromHSL(0, 1, 0.5f), Color::fromHSL(0, 0.5f, 0.5f),
                                          Color::fromHSL(0.5f, 1, 0.5f),
                                          Color::fromHSL(0.5f, 0.5f, 0.5f)}));
    EXPECT_EQ(spectrum.cacheSize(), (ui::Size{8, 12}));
    calls.clear();
    // Only the position changes here, so the cached picture has to be used again with nothing new
    // painted.
    spectrum.setRect({5, 5, 8, 12});
    EXPECT_TRUE(Described(calls, "fill").empty());
    EXPECT_TRUE(Described(calls, "memory").empty());
}

TEST_F(ColorWidgetsTest, TheSpectrumShowsItsCrossHairAtTheColourExceptWhileDragging) {
    SpectrumCtrl spectrum(window);
    spectrum.setRect({0, 0, 101, 51});
    spectrum.hsl = {0.5f, 0.5f, 0.5f};
    spectrum.draw(recorder.painter(), spectrum.localRect());
    // Centre (50, 25); arms 1 unit either side of it, the middle 4 units each way left open.
    EXPECT_EQ(Described(recorder.calls(), "blit"), (std::vector<std::string>{"blit 0 0 101 51"}));
    EXPECT_EQ(Described(recorder.calls(), "clip"), (std::vector<std::string>{"clip 0 0 101 51"}));
    // The arms cover the pixels 5 to 10 away from the centre: rows 15 to 20 and 30 to 35, then
    // columns 40 to 45 and 55 to 60.
    EXPECT_EQ(Described(recorder.calls(), "fill"),
              (std::vector<std::string>{"fill rect 49 15 3 6", "fill rect 49 30 3 6",
                                        "fill rect 40 24 6 3", "fill rect 55 24 6 3"}));
    for (const kvtest::PaintCall& call : recorder.calls())
        if (call.op == "fill")
            EXPECT_EQ(FillColor(call), spectrum.colorSettings().darkColor());

    // The press leaves the colour at the centre and only starts a drag, so the missing arms below
    // are due to the dragging alone. The picture itself is still copied.
    spectrum.onMouseDown(kvtest::LeftAt(50, 25));
    recorder.clear();
    spectrum.draw(recorder.painter(), spectrum.localRect());
    EXPECT_TRUE(Described(recorder.calls(), "fill").empty());
    EXPECT_EQ(Described(recorder.calls(), "blit").size(), 1u);
    spectrum.onMouseUp(kvtest::LeftAt(50, 25));
    recorder.clear();
    spectrum.draw(recorder.painter(), spectrum.localRect());
    EXPECT_EQ(Described(recorder.calls(), "fill").size(), 4u);
}

TEST_F(ColorWidgetsTest, TheBarDrawsLightnessRowsAndAnArrowAtTheCurrentLightness) {
    BarCtrl bar(window);
    // The 32 units split into a bar of 16, a gap of 2 and an arrow strip of 14 starting at 18. The
    // arrow, 7 wide, leaves 3 units before it and so begins at 21. Rows are 6 high and start at 0,
    // 6 and 12; the last is filled at full height, past the 13 rows there are.
    bar.setRect({0, 0, 32, 13});
    bar.hsl = {0.25f, 0.5f, 0.5f};
    bar.draw(recorder.painter(), bar.localRect());
    std::vector<std::string> fills = Described(recorder.calls(), "fill");
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[0], "fill rect 0 0 16 6");
    EXPECT_EQ(fills[1], "fill rect 0 6 16 6");
    EXPECT_EQ(fills[2], "fill rect 0 12 16 6");
    // Lightness 0.5 on 13 rows: y0 = 6 - 7; the arrow, 7 wide, is centred in the 14-unit
    // strip that starts 2 units right of the bar.
    EXPECT_EQ(fills[3], "fill path M 28 -1 L 21 6 L 28 13 Z");
    std::vector<Color> colors;
    for (const kvtest::PaintCall& call : recorder.calls())
        if (call.op == "fill")
            colors.push_back(FillColor(call));
    // Each row takes the lightness at its upper edge, so the first is fully light and the last
    // stops at 1 - 12 / 13, short of black.
    EXPECT_EQ(colors, (std::vector<Color>{Color::fromHSL(0.25f, 0.5f, 1),
                                          Color::fromHSL(0.25f, 0.5f, 1 - 6.0f / 13),
                                          Color::fromHSL(0.25f, 0.5f, 1 - 12.0f / 13),
                                          bar.colorSettings().darkColor()}));
}

TEST_F(ColorWidgetsTest, HorizontalArrowsFillTheHeightCentredAcrossTheWidth) {
    struct Case {
        ui::Rect rect;
        bool right;
        std::vector<std::string> fills;
    };
    // At a height of 10 the arrow is 5 wide and starts at 10 + (20 - 5) / 2, cut to 17. An odd
    // height of 7 gives a width of 4, with the tip on row 3. A rectangle with no width or a
    // negative height draws nothing.
    const Case cases[] = {
        {{10, 20, 20, 10}, true, {"fill path M 17 20 L 22 25 L 17 30 Z"}},
        {{10, 20, 20, 10}, false, {"fill path M 22 20 L 17 25 L 22 30 Z"}},
        {{0, 0, 4, 7}, true, {"fill path M 0 0 L 4 3 L 0 7 Z"}},
        {{0, 0, 0, 7}, true, {}},
        {{0, 0, 5, -1}, false, {}},
    };
    for (const Case& c : cases) {
        recorder.clear();
        recorder.painter().setColor(Color::fromRgb(1, 2, 3));
        ui::DrawHorArrow(recorder.painter(), c.rect, c.right);
        EXPECT_EQ(Described(recorder.calls(), "fill"), c.fills);
    }
}

TEST_F(ColorWidgetsTest, TheSwatchFillsItsWholeAreaWithItsColour) {
    ColorCtrl swatch(window);
    swatch.setRect({0, 0, 40, 30});
    swatch.color = Color::fromRgb(10, 200, 30);
    swatch.draw(recorder.painter(), swatch.localRect());
    // The loop looks for the swatch's colour on any of the fills, so other paint calls made by the
    // control do not matter.
    bool filled = false;
    for (const kvtest::PaintCall& call : recorder.calls())
        filled = filled || (call.op == "fill" && FillColor(call) == swatch.color);
    EXPECT_TRUE(filled);
}

} // namespace
