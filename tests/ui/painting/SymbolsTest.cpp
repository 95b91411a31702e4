/*
 * Draws each symbol into a recording painter and compares the calls it received, written out as
 * text, with the expected lines. The table tests go through ExpectDrawn, which gives each case its
 * own painter, scale and ink colour, so both the coordinates and the order of the calls count.
 * Symbols are reached by name through DrawSymbol or by calling their drawing functions directly.
 * The remaining tests look at what the text leaves out: the paint used and the pen or brush left
 * behind.
 */
#include "ui/painting/Symbols.h"

#include "support/ui/RecordingPainter.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;

namespace {

const Color kInk = Color::fromRgb(10, 20, 30);

// One drawing and the calls it must produce, in order. The scale comes last so that a case can
// leave it out.
struct DrawCase {
    std::string name;
    std::function<void(ui::Painter&)> draw;
    Lines drawn;
    float scale = 1.0f;
};

void ExpectDrawn(const std::vector<DrawCase>& cases) {
    for (const DrawCase& c : cases) {
        // A new recorder for each case keeps the pen, brush and calls of one drawing out of the
        // next. The ink is set beforehand because the arrow, gutter, cross and line functions are
        // given no colour.
        RecordingPainter rec(c.scale);
        rec.painter().setColor(kInk);
        c.draw(rec.painter());
        EXPECT_EQ(rec.described(), c.drawn) << c.name;
    }
}

// The fills of the pixels, as (column, row) pairs.
Lines Pixels(std::initializer_list<std::pair<int, int>> pixels) {
    Lines lines;
    for (const auto& [x, y] : pixels)
        lines.push_back("fill rect " + std::to_string(x) + " " + std::to_string(y) + " 1 1");
    return lines;
}

} // namespace

TEST(Symbols, EachNamedSymbolInItsRectangle) {
    const ui::Rect wide{0, 0, 20, 10};
    // The inner lambda outlives the call that makes it, so it holds its own copy of the rectangle.
    // The name can stay a pointer because string literals last as long as the program.
    const auto symbol = [wide](const char* name) {
        return [name, wide](ui::Painter& p) { ui::DrawSymbol(name, p, wide, kInk); };
    };
    // A rectangle twice as wide as it is high shows which symbols keep to the centred square and
    // which use the full width: the up and down arrows, the dash and the menu lines run from 0 to
    // 20. The left and right arrows are 5 wide, so centring puts them at 7.5, which is cut to 7.
    ExpectDrawn({
        // The play triangle fills the centred square (5, 0, 10, 10).
        {"play", symbol("symbol:play"), {"fill path M 5 0 L 15 5 L 5 10 Z"}},
        {"record", symbol("symbol:record"), {"fill ellipse 5 0 10 10"}},
        {"stop", symbol("symbol:stop"), {"fill rect 5 0 10 10"}},
        {"arrow-left", symbol("symbol:arrow-left"), {"fill path M 12 0 L 7 5 L 12 10 Z"}},
        {"arrow-right", symbol("symbol:arrow-right"), {"fill path M 7 0 L 12 5 L 7 10 Z"}},
        {"arrow-down", symbol("symbol:arrow-down"), {"fill path M 0 0 L 10 10 L 20 0 Z"}},
        {"arrow-up", symbol("symbol:arrow-up"), {"fill path M 0 10 L 10 0 L 20 10 Z"}},
        {"gutter-up",
         symbol("symbol:gutter-up"),
         {"stroke line 5 7 10 2 w=0.8 square", "stroke line 15 7 10 2 w=0.8 square"}},
        {"gutter-down",
         symbol("symbol:gutter-down"),
         {"stroke line 5 2 10 7 w=0.8 square", "stroke line 15 2 10 7 w=0.8 square"}},
        {"cross",
         symbol("symbol:cross"),
         {"stroke line 5 4.5 14 4.5 w=1 square", "stroke line 9.5 0 9.5 9 w=1 square"}},
        {"dash", symbol("symbol:dash"), {"stroke line 0 5.5 20 5.5 w=1 square"}},
        {"menu-lines",
         symbol("symbol:menu-lines"),
         {"stroke line 0 2.5 20 2.5 w=1 square", "stroke line 0 5.5 20 5.5 w=1 square",
          "stroke line 0 8.5 20 8.5 w=1 square"}},
        {"menu-dots",
         symbol("symbol:menu-dots"),
         {"fill ellipse 9 1 2 2", "fill ellipse 9 4 2 2", "fill ellipse 9 7 2 2"}},
        {"x",
         symbol("symbol:x"),
         {"stroke path M 5.21 0.21 L 14.79 9.79 w=2 square",
          "stroke path M 5.21 9.79 L 14.79 0.21 w=2 square"}},
    });
}

TEST(Symbols, FilledSymbolsTakeTheirBrushFromThePen) {
    RecordingPainter rec;
    const Color red = Color::fromRgb(200, 0, 0, 128);
    // The alpha of 128 has to reach the brush too. The brush stays set after the call, so a later
    // fill with the same painter would still use this red.
    ui::DrawSymbol("symbol:play", rec.painter(), {0, 0, 10, 10}, red);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{red}));
    EXPECT_EQ(rec.painter().brush(), ui::Brush(ui::ColorBrush{red}));
}

TEST(Symbols, AnUnknownNameDrawsNothingButSetsThePen) {
    // A name must match whole, including its case and its prefix; a longer name that merely starts
    // with a known one doesn't count.
    for (const char* name : {"symbol:Play", "Symbol:play", "symbol:", "play", "symbol:plays"}) {
        RecordingPainter rec;
        const Color blue = Color::fromRgb(0, 0, 200);
        ui::DrawSymbol(name, rec.painter(), {0, 0, 10, 10}, blue);
        EXPECT_TRUE(rec.calls().empty()) << name;
        EXPECT_EQ(rec.painter().pen(), ui::Brush(ui::ColorBrush{blue})) << name;
    }
}

TEST(Symbols, SmallArrowsAreDrawnPixelByPixel) {
    using ui::DrawVerArrow;
    ExpectDrawn({
        // Width 4: columns of 1, 2, 2 and 1 pixels from the top row down.
        {"down 4",
         [](ui::Painter& p) {
             // The arrow is half as high as it is wide, rounded up, and centred: 2 rows in a
             // height of 4 leave one free above, so it starts at row 1.
             DrawVerArrow(p, {0, 0, 4, 4}, true, std::nullopt);
         },
         Pixels({{0, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}})},
        {"up 4",
         [](ui::Painter& p) {
             // Pointing up, each column grows from the bottom row 2, so its lower pixel is drawn
             // first. The comparison depends on that order.
             DrawVerArrow(p, {0, 0, 4, 4}, false, std::nullopt);
         },
         Pixels({{0, 2}, {1, 2}, {1, 1}, {2, 2}, {2, 1}, {3, 2}})},
        {"down 3 at a fraction",
         [](ui::Painter& p) {
             // Position and width are cut to whole numbers, giving 10, 20 and 3. The 2 rows are
             // centred in a height of 6, so the first is 20 + (6 - 2) / 2 = 22.
             DrawVerArrow(p, {10.5f, 20.7f, 3.9f, 6}, true, std::nullopt);
         },
         Pixels({{10, 22}, {11, 22}, {11, 23}, {12, 22}})},
        // Width 5 is filled without being asked.
        {"down 5",
         [](ui::Painter& p) {
             // Width 5 gives a height of 3, from 1 to 4 in the rectangle, and the tip stands at 5
             // / 2 cut to 2.
             DrawVerArrow(p, {0, 0, 5, 5}, true, std::nullopt);
         },
         {"fill path M 0 1 L 2 4 L 5 1 Z"}},
        {"up 5",
         [](ui::Painter& p) {
             DrawVerArrow(p, {0, 0, 5, 5}, false, std::nullopt);
         },
         {"fill path M 0 4 L 2 1 L 5 4 Z"}},
        {"forced fill at 3",
         [](ui::Painter& p) {
             // The last argument overrides the choice by width: true fills an arrow that would
             // otherwise be drawn as pixels.
             DrawVerArrow(p, {0, 0, 3, 4}, true, true);
         },
         {"fill path M 0 1 L 1 3 L 3 1 Z"}},
        {"empty",
         [](ui::Painter& p) {
             // A rectangle without width or height yields no call at all, even when filling is
             // forced.
             DrawVerArrow(p, {0, 0, 0, 4}, true, true);
         },
         {}},
        {"no height",
         [](ui::Painter& p) {
             DrawVerArrow(p, {0, 0, 6, -1}, true, true);
         },
         {}},
    });
}

TEST(Symbols, AnArrowForcedOpenStaysPixelsAtAnyWidth) {
    RecordingPainter rec;
    rec.painter().setColor(kInk);
    ui::DrawVerArrow(rec.painter(), {0, 0, 9, 9}, true, false);
    // Columns of 1, 2, 3, 4, 5, 4, 3, 2 and 1 pixels.
    EXPECT_EQ(rec.calls().size(), 25u);
    for (const kvtest::PaintCall& call : rec.calls())
        EXPECT_EQ(call.shape, "rect");
}

TEST(Symbols, ChevronsCrossesAndBarsAtScales) {
    ExpectDrawn({
        {"gutter down",
         [](ui::Painter& p) {
             // Two strokes run from the outer ends to a shared tip at (5, 7). With no width given
             // they are 0.8 x the scale thick.
             ui::DrawVerGutter(p, {0, 0, 10, 10}, true, std::nullopt);
         },
         {"stroke line 0 2 5 7 w=0.8 square", "stroke line 10 2 5 7 w=0.8 square"}},
        {"gutter up, width given",
         [](ui::Painter& p) {
             // A given width replaces the default. The left edge 1.5 is cut to 1 and the width 11
             // is drawn as 10, so each arm covers 5 columns.
             ui::DrawVerGutter(p, {1.5f, 2.5f, 11, 11}, false, 1.5f);
         },
         {"stroke line 1 9 6 4 w=1.5 square", "stroke line 11 9 6 4 w=1.5 square"}},
        {"gutter right",
         [](ui::Painter& p) {
             // The horizontal form is the vertical one with x and y exchanged.
             ui::DrawHorGutter(p, {0, 0, 10, 10}, true, std::nullopt);
         },
         {"stroke line 2 0 7 5 w=0.8 square", "stroke line 2 10 7 5 w=0.8 square"}},
        {"gutter left",
         [](ui::Painter& p) {
             ui::DrawHorGutter(p, {0, 0, 10, 10}, false, std::nullopt);
         },
         {"stroke line 7 0 2 5 w=0.8 square", "stroke line 7 10 2 5 w=0.8 square"}},
        {"gutter at 2.5",
         [](ui::Painter& p) {
             // Only the stroke grows with the scale, 0.8 x 2.5 = 2; the end points are those of
             // scale 1.
             ui::DrawVerGutter(p, {0, 0, 10, 10}, true, std::nullopt);
         },
         {"stroke line 0 2 5 7 w=2 square", "stroke line 10 2 5 7 w=2 square"},
         2.5f},
        // An odd width stays; an even one loses a pixel so that the arms come out equal.
        {"cross 9",
         [](ui::Painter& p) {
             ui::DrawCross(p, {0, 0, 9, 9});
         },
         {"stroke line 0 4.5 9 4.5 w=1 square", "stroke line 4.5 0 4.5 9 w=1 square"}},
        {"cross 10",
         [](ui::Painter& p) {
             ui::DrawCross(p, {0, 0, 10, 10});
         },
         {"stroke line 0 4.5 9 4.5 w=1 square", "stroke line 4.5 0 4.5 9 w=1 square"}},
        {"cross 10 at 2.5",
         [](ui::Painter& p) {
             // The line is 2 wide at this scale, so now an even size stays and an odd one loses a
             // pixel: 10 is centred on 5, and 9 becomes 8, centred on 4. The strokes also reach 1
             // beyond the square at both ends, from -1 to 11 and from -1 to 9.
             ui::DrawCross(p, {0, 0, 10, 10});
         },
         {"stroke line -1 5 11 5 w=2 square", "stroke line 5 -1 5 11 w=2 square"},
         2.5f},
        {"cross 9 at 2.5",
         [](ui::Painter& p) {
             ui::DrawCross(p, {0, 0, 9, 9});
         },
         {"stroke line -1 4 9 4 w=2 square", "stroke line 4 -1 4 9 w=2 square"},
         2.5f},
        {"dash 10",
         [](ui::Painter& p) {
             // A stroke 1 wide centred on 5.5 covers exactly the row from 5 to 6; centred on 5 it
             // would straddle two rows.
             ui::DrawDash(p, {0, 0, 10, 10});
         },
         {"stroke line 0 5.5 10 5.5 w=1 square"}},
        {"menu lines",
         [](ui::Painter& p) {
             // The lines stand 4 apart at a height of 12, against 3 apart at the height of 10 used
             // for the named symbol.
             ui::DrawMenuLines(p, {0, 0, 12, 12});
         },
         {"stroke line 0 2.5 12 2.5 w=1 square", "stroke line 0 6.5 12 6.5 w=1 square",
          "stroke line 0 10.5 12 10.5 w=1 square"}},
        {"x at 1.5",
         [](ui::Painter& p) {
             // Stroke and inset both scale: 2 x 1.5 = 3 and 0.21 x 1.5 = 0.315, which puts the far
             // ends at 10 - 0.315 = 9.685.
             ui::DrawX(p, {0, 0, 10, 10}, std::nullopt);
         },
         {"stroke path M 0.315 0.315 L 9.685 9.685 w=3 square",
          "stroke path M 0.315 9.685 L 9.685 0.315 w=3 square"},
         1.5f},
    });
}

TEST(Symbols, MenuDotsFillInTheirColourAndLeaveNoBrush) {
    RecordingPainter rec;
    const Color dots = Color::fromRgb(1, 2, 3);
    // Unlike the play symbol, the dots clear the brush when done, so a caller that goes on filling
    // must set its own again.
    ui::DrawMenuDots(rec.painter(), {0, 0, 10, 10}, dots);
    EXPECT_EQ(rec.described(),
              (Lines{"fill ellipse 4 1 2 2", "fill ellipse 4 4 2 2", "fill ellipse 4 7 2 2"}));
    EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{dots}));
    EXPECT_TRUE(ui::IsNoBrush(rec.painter().brush()));
}
