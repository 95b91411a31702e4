/*
 * Checks the decoration functions by the drawing calls they make, not by pixels. Each test draws
 * through a RecordingPainter and compares described(), which gives geometry, clips, line widths
 * and order as text. Fill and stroke colours are missing from that text, so they are read from the
 * recorded calls or from the painter's pen and brush. Sliders, spots and dotted fills are also run
 * over the whole int range, where max - min does not fit in an int.
 */
#include "ui/painting/Decorations.h"

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"

#include <climits>
#include <gtest/gtest.h>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;

namespace {

const Color kOn = Color::fromRgb(255, 0, 0);
const Color kOff = Color::fromRgb(0, 0, 255);

// The colour each recorded fill used: 'on', 'off' or '?' for another.
std::string SegmentColours(const RecordingPainter& rec) {
    // Gives '+' for kOn, '-' for kOff and '?' for another colour or a brush that is not a plain
    // colour. There is one character per recorded call, strokes included, so the position in the
    // string is the index of the call.
    std::string colours;
    for (const kvtest::PaintCall& call : rec.calls()) {
        const auto* brush = std::get_if<ui::ColorBrush>(&call.paint);
        colours += brush == nullptr       ? '?'
                   : brush->color == kOn  ? '+'
                   : brush->color == kOff ? '-'
                                          : '?';
    }
    return colours;
}

// The texts drawn, each in its clip.
std::vector<kvtest::PaintCall> Texts(const RecordingPainter& rec) {
    std::vector<kvtest::PaintCall> texts;
    for (const kvtest::PaintCall& call : rec.calls())
        if (call.op == "text")
            texts.push_back(call);
    return texts;
}

// Gives the text recorded for a filled path, so expected values for half-rounded shapes come from
// the path itself and need not be typed out. at(0) throws if nothing was recorded.
std::string Fill(const ui::Path& path) {
    RecordingPainter rec;
    rec.painter().setFillColor(kOn);
    rec.painter().drawPath(path, 0, ui::EdgeSquare);
    return rec.described().at(0);
}

} // namespace

TEST(Decorations, CornersShowOnlyTheirBrackets) {
    RecordingPainter rec;
    rec.painter().setColor(kOn);
    // The lines run the full length of each edge, and an inverse clip hides their middle. With
    // brackets of 3, the vertical pair loses 10 - 2 x 3 = 4 points from y 3, and the horizontal
    // pair loses 20 - 2 x 3 = 14 from x 3. The two clips differ, so each pair has its own save and
    // restore.
    ui::DrawCorners(rec.painter(), {0, 0, 20, 10}, 3);
    EXPECT_EQ(rec.described(),
              (Lines{"save", "clipInv 0 0 20 10 0 3 20 4", "stroke line 0.5 0 0.5 10 w=1 square",
                     "stroke line 19.5 0 19.5 10 w=1 square", "restore", "save",
                     "clipInv 0 0 20 10 3 0 14 10", "stroke line 0 0.5 20 0.5 w=1 square",
                     "stroke line 0 9.5 20 9.5 w=1 square", "restore"}));
}

TEST(Decorations, FramesDrawTopLeftAndBottomRightInTheirColours) {
    // Lines are 2 wide at this scale, so their centres lie 1 inside the edges, at 1 and 9. The
    // order is left, right, top, bottom; "+-+-" therefore means kOn for left and top and kOff for
    // the other two.
    RecordingPainter rec(2.5f);
    ui::DrawFrame(rec.painter(), {0, 0, 10, 10}, kOn, kOff);
    EXPECT_EQ(rec.described(),
              (Lines{"stroke line 1 0 1 10 w=2 square", "stroke line 9 0 9 10 w=2 square",
                     "stroke line 0 1 10 1 w=2 square", "stroke line 0 9 10 9 w=2 square"}));
    EXPECT_EQ(SegmentColours(rec), "+-+-");
    // The pen is not put back: it keeps the last colour drawn.
    EXPECT_EQ(rec.painter().pen(), ui::Brush(ui::ColorBrush{kOff}));
    rec.clear();
    ui::DrawFrame(rec.painter(), {0, 0, 10, 10}, kOff);
    EXPECT_EQ(SegmentColours(rec), "----");
}

TEST(Decorations, SelectionBackgroundsRoundTheCornersAsAsked) {
    const ui::Rect r{0, 0, 100, 20};
    struct Case {
        bool top, bottom;
        std::string drawn;
    };
    // With one rounded end the shape is a path, whose text comes from Fill(). With both or neither
    // it is a plain rounded or square rectangle.
    for (const Case& c : {Case{true, true, "fill rounded 0 0 100 20 4.2"},
                          Case{true, false, Fill(ui::TopRoundedPath(r, 4.2f))},
                          Case{false, true, Fill(ui::BottomRoundedPath(r, 4.2f))},
                          Case{false, false, "fill rect 0 0 100 20"}}) {
        RecordingPainter rec;
        ui::DrawSelectionBackground(rec.painter(), r, kOn, c.top, c.bottom);
        EXPECT_EQ(rec.described(), Lines{c.drawn}) << c.top << c.bottom;
        EXPECT_EQ(rec.painter().brush(), ui::Brush(ui::ColorBrush{kOn}));
    }
    // The corner radius follows the UI scale: 8.4 here is 2 x 4.2.
    RecordingPainter rec(2);
    ui::DrawSelectionBackground(rec.painter(), r, kOn, true, true);
    EXPECT_EQ(rec.described(), Lines{"fill rounded 0 0 100 20 8.4"});
}

TEST(Decorations, SliderBarsFillUpToTheValueAndTheRestBeyond) {
    const Color from = Color::fromRgb(10, 10, 10), to = Color::fromRgb(20, 20, 20);
    struct Case {
        std::string name;
        int min, max, value;
        bool reversed;
        Lines drawn;
    };
    // The gradient fills the whole bar, then kOff covers the part beyond the value. The visible
    // part is 1 + 100 x (value - min) / (max - min) wide, cut to a whole number: 25 gives 26,
    // which leaves 75. So the minimum still shows one point, and the maximum needs no second fill.
    // Over the whole int range, 0 gives 50 + 1 = 51. Equal limits count as full; min above max
    // draws nothing.
    for (const Case& c : {
             Case{"quarter", 0, 100, 25, false, {"fill rect 0 0 101 10", "fill rect 26 0 75 10"}},
             Case{"reversed", 0, 100, 25, true, {"fill rect 0 0 101 10", "fill rect 0 0 75 10"}},
             Case{"full", 0, 100, 100, false, {"fill rect 0 0 101 10"}},
             Case{"empty", 0, 100, 0, false, {"fill rect 0 0 101 10", "fill rect 1 0 100 10"}},
             Case{"min is max", 5, 5, 5, false, {"fill rect 0 0 101 10"}},
             Case{"min above max", 6, 5, 5, false, {}},
             Case{"no value", 0, 100, -1, false, {}},
             Case{"whole int at min",
                  INT_MIN,
                  INT_MAX,
                  INT_MIN,
                  false,
                  {"fill rect 0 0 101 10", "fill rect 1 0 100 10"}},
             Case{"whole int at 0",
                  INT_MIN,
                  INT_MAX,
                  0,
                  false,
                  {"fill rect 0 0 101 10", "fill rect 51 0 50 10"}},
             Case{"whole int at max", INT_MIN, INT_MAX, INT_MAX, false, {"fill rect 0 0 101 10"}},
         }) {
        RecordingPainter rec;
        ui::DrawSlider(rec.painter(), {0, 0, 101, 10}, from, to, kOff, c.min, c.max, c.value,
                       c.reversed);
        EXPECT_EQ(rec.described(), c.drawn) << c.name;
        // These cases recorded no calls, so calls()[0] below would not exist.
        if (c.drawn.empty())
            continue;
        const auto* gradient = std::get_if<ui::GradientBrush>(&rec.calls()[0].paint);
        ASSERT_NE(gradient, nullptr) << c.name;
        // Reversing swaps the colours of the stops; the gradient's end point stays at x 101.
        EXPECT_EQ(gradient->stops.front().color, c.reversed ? to : from) << c.name;
        EXPECT_EQ(gradient->end, (ui::Point{101, 0})) << c.name;
        if (c.drawn.size() > 1)
            EXPECT_EQ(rec.calls()[1].paint, ui::Brush(ui::ColorBrush{kOff})) << c.name;
    }
    RecordingPainter flat;
    // A bar without height draws nothing, even with a valid range and value.
    ui::DrawSlider(flat.painter(), {0, 0, 101, 0}, from, to, kOff, 0, 100, 50, false);
    EXPECT_TRUE(flat.calls().empty());
}

TEST(Decorations, SpotsStayInsideTheirRectangle) {
    struct Case {
        int min, max, value, size;
        Lines drawn;
    };
    // At the maximum a spot of 4 starts at 100 - 4 = 96, and at the minimum at 0, so it does not
    // stick out. Sizes 4 and 5 both start at 48 for the middle value, which puts the odd point on
    // the right. Equal limits count as the maximum, while min above max or a size of 0 draws
    // nothing.
    for (const Case& c : {
             Case{0, 100, 50, 4, {"fill rect 48 0 4 10"}},
             Case{0, 100, 50, 5, {"fill rect 48 0 5 10"}},
             Case{0, 100, 100, 4, {"fill rect 96 0 4 10"}},
             Case{0, 100, 0, 4, {"fill rect 0 0 4 10"}},
             Case{3, 3, 3, 4, {"fill rect 96 0 4 10"}},
             Case{4, 3, 3, 4, {}},
             Case{0, 100, 50, 0, {}},
             Case{INT_MIN, INT_MAX, INT_MIN, 4, {"fill rect 0 0 4 10"}},
             Case{INT_MIN, INT_MAX, INT_MAX, 4, {"fill rect 96 0 4 10"}},
         }) {
        RecordingPainter rec;
        ui::DrawSpot(rec.painter(), {0, 0, 100, 10}, kOn, c.min, c.max, c.value, c.size);
        EXPECT_EQ(rec.described(), c.drawn) << c.value << " size " << c.size;
    }
}

TEST(Decorations, DottedFillLightsSegmentsByTheTwoValues) {
    struct Case {
        std::string name;
        int min, max, value, value2;
        std::string colours;
    };
    // kOff marks the span from value to value2, with both end segments included. Segments start
    // every 4 + 2 = 6 points, so 25 falls in the one at 24 (index 4) and 75 in the one at 72
    // (index 12), which gives nine '-'. If value is the larger, the span wraps: index 12 to the
    // end, then the start up to index 4. A -1 for either value leaves no span, and equal limits
    // mark the last segment.
    for (const Case& c : {
             // 17 segments, 4 wide and 2 apart, across 101 points.
             Case{"both at min", 0, 100, 0, 0, "-++++++++++++++++"},
             Case{"a quarter to three quarters", 0, 100, 25, 75, "++++---------++++"},
             Case{"reversed", 0, 100, 75, 25, "-----+++++++-----"},
             Case{"no value", 0, 100, -1, 50, "+++++++++++++++++"},
             Case{"no second value", 0, 100, 50, -1, "+++++++++++++++++"},
             Case{"min is max", 7, 7, 7, 7, "++++++++++++++++-"},
             Case{"whole int from end to end", INT_MIN, INT_MAX, INT_MIN, INT_MAX,
                  "-----------------"},
             Case{"whole int from a quarter to three quarters", INT_MIN, INT_MAX, INT_MIN / 2,
                  INT_MAX / 2 + 1, "++++---------++++"},
         }) {
        RecordingPainter rec;
        ui::DottedFill(rec.painter(), {0, 0, 101, 10}, kOn, kOff, c.min, c.max, c.value, c.value2,
                       4, 2);
        EXPECT_EQ(SegmentColours(rec), c.colours) << c.name;
        // Must hold before calls()[16] is read. That segment starts at 16 x 6 = 96 and ends at
        // 100, within the 101 points.
        ASSERT_EQ(rec.calls().size(), 17u);
        EXPECT_EQ(rec.calls()[16].describe(), "fill rect 96 0 4 10");
    }
}

TEST(Decorations, DottedFillSegmentsAndGapsHaveTheirMinimum) {
    RecordingPainter rec;
    // Segments of 1 without a gap fill a width of 10 with ten pieces, the last at 9. A width of 0
    // gives none.
    ui::DottedFill(rec.painter(), {0, 0, 10, 10}, kOn, kOff, 0, 100, -1, -1, 1, 0);
    EXPECT_EQ(rec.calls().size(), 10u);
    EXPECT_EQ(rec.calls()[9].describe(), "fill rect 9 0 1 10");
    rec.clear();
    ui::DottedFill(rec.painter(), {0, 0, 0, 10}, kOn, kOff, 0, 100, -1, -1, 1, 0);
    EXPECT_TRUE(rec.calls().empty());
}

TEST(Decorations, PartialCheckIsTheMiddleSquare) {
    RecordingPainter rec;
    ui::DrawPartialCheck(rec.painter(), {2, 2, 10, 10}, kOn);
    // The inset is 3 on every side: 2 + 3 = 5 for the corner and 10 - 2 x 3 = 4 for the side.
    EXPECT_EQ(rec.described(), Lines{"fill rect 5 5 4 4"});
}

TEST(Decorations, AFilterMatchIsDrawnInTheAccentsHue) {
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    const Color accent = Color::fromRgb(0, 100, 220);
    testApp.services().accent = accent;
    float hue, saturation, lightness;
    accent.toHSL(hue, saturation, lightness);
    // Only the hue comes from the accent; saturation and lightness are fixed values.
    const Color highlight = Color::fromHSL(hue, 1.0f, 0.41f);
    const Color ink = Color::fromRgb(1, 2, 3);
    const ui::Rect r{10, 0, 200, 20};

    RecordingPainter rec;
    ui::DrawItemWithFilter(rec.painter(), r, "Grand Piano", "PIANO", true, ink);
    // The default font's letters are 6 wide here: "Grand " is 36.
    std::vector<kvtest::PaintCall> texts = Texts(rec);
    // The match ignores case, and the drawn piece keeps the spelling of the text, "Piano", not
    // that of the filter.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Grand ");
    EXPECT_EQ(texts[0].values[0], 10);
    EXPECT_EQ(texts[0].run.color, ink);
    EXPECT_EQ(texts[1].text, "Piano");
    EXPECT_EQ(texts[1].values[0], 46);
    EXPECT_EQ(texts[1].run.color, highlight);
    // The clip of the second piece, from its own left edge to the right edge of r: 210 - 46 = 164.
    EXPECT_EQ(rec.calls()[5].describe(), "clip 46 0 164 20");

    // Without colours the pen is left as it was.
    rec.clear();
    rec.painter().setColor(kOff);
    ui::DrawItemWithFilter(rec.painter(), r, "Grand Piano", "and", false, ink);
    texts = Texts(rec);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "and");
    EXPECT_EQ(texts[2].text, " Piano");
    // "Gr" and "and" are five letters of 6, so the last piece starts at 40.
    EXPECT_EQ(texts[2].values[0], 10 + 6 * 5);
    for (const kvtest::PaintCall& call : texts)
        EXPECT_EQ(call.run.color, kOff);

    // No filter or no match: the whole text in the text colour.
    for (const char* filter : {"", "organ"}) {
        rec.clear();
        // The flag is false here too, yet the text is drawn in ink: without a match the pen colour
        // is not used.
        ui::DrawItemWithFilter(rec.painter(), r, "Grand Piano", filter, false, ink);
        texts = Texts(rec);
        ASSERT_EQ(texts.size(), 1u) << filter;
        EXPECT_EQ(texts[0].text, "Grand Piano");
        EXPECT_EQ(texts[0].run.color, ink);
    }
}
