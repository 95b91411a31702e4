/*
 * Checks the helpers for lines, boxes, bars, check marks and colour swatches by the calls that
 * reach a recording backend. Each RecordingPainter is made for one UI scale, which decides the
 * line width and so where a line's centre must lie to cover whole pixels. described() gives the
 * geometry as text. Colours are not in that text, so the tests that care about them read the
 * recorded paint or the painter's pen.
 */
#include "ui/painting/DrawingHelpers.h"
#include "support/ui/FakePainting.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;

namespace {

const Color kInk = Color::fromRgb(10, 20, 30);

// One helper with the lines expected at each scale. draw gets the painter as its argument, so the
// same case can run again on a fresh one.
struct HelperCase {
    const char* name;
    std::function<void(ui::Painter&)> draw;
    Lines at109; // what the backend gets at UI scale 1.09 (line width 1)
    Lines at150; // at 1.5 (line width 1)
    Lines at250; // at 2.5 (line width 2)
};

// Two sides of a triangle. PathOpen leaves out the side back to the start, so the recorded text
// ends at "L 0 4".
ui::Path Triangle() {
    ui::Path path;
    path.begin({0, 0}, ui::PathStroked);
    path.lineTo({4, 0});
    path.lineTo({0, 4});
    path.end(ui::PathOpen);
    return path;
}

} // namespace

// Every pixel-aligned helper at the three scales that matter: lines stay one pixel wide on
// half-pixel centres until the scale reaches 2, then two pixels wide on whole ones.
TEST(DrawingHelpers, PixelAlignedHelpersAtThreeScales) {
    // DrawHLine and DrawVLine include both end pixels and take them in either order: 2 to 8
    // becomes 2 to 9 at width 1. At width 2 the line starts one point earlier, at 1. DrawPath
    // shifts the whole path by half a pixel at width 1, between save and restore so that the shift
    // does not last; at width 2 it needs no shift.
    const HelperCase cases[] = {
        {"DrawRect",
         [](ui::Painter& p) {
             // The box is inset by half the line width, so the stroke stays inside the rectangle:
             // 10 - 1 = 9 at width 1 and 10 - 2 = 8 at width 2.
             ui::DrawRect(p, {0, 0, 10, 10});
         },
         {"stroke rect 0.5 0.5 9 9 w=1 square"},
         {"stroke rect 0.5 0.5 9 9 w=1 square"},
         {"stroke rect 1 1 8 8 w=2 square"}},
        {"DrawRoundedRect",
         [](ui::Painter& p) {
             // The inset moves the sides, but the radius stays 3 at every width.
             ui::DrawRoundedRect(p, {2, 2, 10, 6}, 3);
         },
         {"stroke rounded 2.5 2.5 9 5 3 w=1 square"},
         {"stroke rounded 2.5 2.5 9 5 3 w=1 square"},
         {"stroke rounded 3 3 8 4 3 w=2 square"}},
        {"DrawHLine",
         [](ui::Painter& p) { ui::DrawHLine(p, 5, 2, 8); },
         {"stroke line 2 5.5 9 5.5 w=1 square"},
         {"stroke line 2 5.5 9 5.5 w=1 square"},
         {"stroke line 1 5 9 5 w=2 square"}},
        {"DrawHLine reversed",
         [](ui::Painter& p) { ui::DrawHLine(p, 5, 8, 2); },
         {"stroke line 2 5.5 9 5.5 w=1 square"},
         {"stroke line 2 5.5 9 5.5 w=1 square"},
         {"stroke line 1 5 9 5 w=2 square"}},
        {"DrawVLine",
         [](ui::Painter& p) { ui::DrawVLine(p, 3, 9, 1); },
         {"stroke line 3.5 1 3.5 10 w=1 square"},
         {"stroke line 3.5 1 3.5 10 w=1 square"},
         {"stroke line 3 0 3 10 w=2 square"}},
        {"DrawLeftLine",
         [](ui::Painter& p) {
             ui::DrawLeftLine(p, {1, 2, 10, 20});
         },
         {"stroke line 1.5 2 1.5 22 w=1 square"},
         {"stroke line 1.5 2 1.5 22 w=1 square"},
         {"stroke line 2 2 2 22 w=2 square"}},
        {"DrawRightLine",
         [](ui::Painter& p) {
             // The right edge is 1 + 10 = 11, and the centre lies half a line width inside it:
             // 10.5, or 10 at width 2.
             ui::DrawRightLine(p, {1, 2, 10, 20});
         },
         {"stroke line 10.5 2 10.5 22 w=1 square"},
         {"stroke line 10.5 2 10.5 22 w=1 square"},
         {"stroke line 10 2 10 22 w=2 square"}},
        {"DrawTopLine",
         [](ui::Painter& p) {
             ui::DrawTopLine(p, {1, 2, 10, 20});
         },
         {"stroke line 1 2.5 11 2.5 w=1 square"},
         {"stroke line 1 2.5 11 2.5 w=1 square"},
         {"stroke line 1 3 11 3 w=2 square"}},
        {"DrawBottomLine",
         [](ui::Painter& p) {
             // The bottom edge is 2 + 20 = 22, which puts the centre at 21.5, or at 21 for width
             // 2.
             ui::DrawBottomLine(p, {1, 2, 10, 20});
         },
         {"stroke line 1 21.5 11 21.5 w=1 square"},
         {"stroke line 1 21.5 11 21.5 w=1 square"},
         {"stroke line 1 21 11 21 w=2 square"}},
        {"DrawPixel",
         [](ui::Painter& p) { ui::DrawPixel(p, 4, 7); },
         {"fill rect 4 7 1 1"},
         {"fill rect 4 7 1 1"},
         {"fill rect 4 7 1 1"}},
        {"DrawPath",
         [](ui::Painter& p) { ui::DrawPath(p, Triangle(), ui::EdgeRounded); },
         {"save", "translate 0.5 0.5", "stroke path M 0 0 L 4 0 L 0 4 w=1 round", "restore"},
         {"save", "translate 0.5 0.5", "stroke path M 0 0 L 4 0 L 0 4 w=1 round", "restore"},
         {"stroke path M 0 0 L 4 0 L 0 4 w=2 round"}},
        {"DrawHorLine",
         [](ui::Painter& p) {
             // Half of 100 is 50, centred from 25. Across, (11 - 1) / 2 = 5 at width 1, and (11 -
             // 2) / 2 = 4.5 is cut to 4 at width 2.
             ui::DrawHorLine(p, {0, 0, 100, 11}, 0.5, kInk);
         },
         {"fill rect 25 5 50 1"},
         {"fill rect 25 5 50 1"},
         {"fill rect 25 4 50 2"}},
        {"DrawVerLine",
         [](ui::Painter& p) {
             // Three quarters of 100 would run from 12.5 to 87.5. The ends move outwards to whole
             // points, 12 and 88, hence a length of 76.
             ui::DrawVerLine(p, {0, 0, 11, 100}, 0.75, kInk);
         },
         {"fill rect 5 12 1 76"},
         {"fill rect 5 12 1 76"},
         {"fill rect 4 12 2 76"}},
    };
    for (const HelperCase& c : cases) {
        for (const auto& [scale, expected] :
             {std::pair{1.09f, c.at109}, std::pair{1.5f, c.at150}, std::pair{2.5f, c.at250}}) {
            // A fresh recorder for each scale, so described() holds the calls of one drawing only.
            RecordingPainter rec(scale);
            // For the helpers that take no colour of their own.
            rec.painter().setColor(kInk);
            c.draw(rec.painter());
            EXPECT_EQ(rec.described(), expected) << c.name << " at scale " << scale;
        }
    }
}

TEST(DrawingHelpers, BarsAreClippedToNonNegativeCoordinates) {
    RecordingPainter rec(1.09f);
    // Cutting the negative part shortens the bar from 40 to 30 and does not shift it to the right.
    ui::DrawHorLine(rec.painter(), {-10, -4, 40, 10}, 1.0, kInk);
    // Far edges stay at 30 and 6; the bar sits 4 below y 0: min(6, (10 - 1) / 2 cut) = 4.
    EXPECT_EQ(rec.described(), (Lines{"fill rect 0 4 30 1"}));
}

TEST(DrawingHelpers, CheckMarkGeometry) {
    RecordingPainter rec(1.09f);
    // With no width given, the mark gets the 1.3 checked below; with a colour given, the pen is
    // set to it and stays so.
    ui::DrawCheck(rec.painter(), {0, 0, 10, 10}, std::nullopt, kInk);
    ASSERT_EQ(rec.calls().size(), 1u);
    const kvtest::PaintCall& call = rec.calls()[0];
    EXPECT_FLOAT_EQ(call.width, 1.3f);
    EXPECT_TRUE(call.rounded);
    EXPECT_EQ(rec.painter().pen(), ui::Brush(ui::ColorBrush{kInk}));
    // m = 2.95, s = 4.1, y0 = 3.127, d = 3.746.
    const ui::Point expected[] = {{7.05f, 3.127f}, {4.098f, 6.873f}, {2.95f, 5.71174f}};
    // m is the margin at the sides: s = 10 - 2 x 2.95 = 4.1, and the right end is at 2.95 + 4.1 =
    // 7.05. The lowest point is at 3.127 + 3.746 = 6.873. The stroke runs from the top right down
    // to that point and then up to the left.
    ASSERT_EQ(call.segments.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(call.segments[i].to.x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(call.segments[i].to.y, expected[i].y, 1e-4) << i;
    }
}

TEST(DrawingHelpers, CheckMarkTooNarrowForItsLineIsNotDrawn) {
    RecordingPainter rec(1.09f);
    rec.painter().setColor(kInk);
    // A line of width 3 leaves no room for a mark in a box of 3, so nothing is recorded.
    ui::DrawCheck(rec.painter(), {0, 0, 3, 3}, 3.0f, std::nullopt);
    EXPECT_TRUE(rec.calls().empty());
}

TEST(DrawingHelpers, SwatchOutlineFollowsFillAndBackground) {
    struct Case {
        Color fill;
        std::optional<Color> border;
        std::optional<Color> background;
        Color outline;
    };
    const Color white = Color::fromRgb(255, 255, 255);
    const Color black = Color::fromRgb(0, 0, 0);
    const Color red = Color::fromRgb(200, 0, 0);
    // White without a background gives 0.8 x 255 = 204. Red has L = 400, so 50 after the division;
    // that is below the background's 100, and 0.8 x 50 = 40. Against a background of 40 the
    // background is the smaller, which gives 32. A border colour, if given, is used as it is.
    for (const Case c : {
             Case{white, std::nullopt, std::nullopt, Color::fromRgb(204, 204, 204)},
             Case{black, std::nullopt, black, black},
             // Dark background: 0.8 x min(L(bg) / 8, L(fill) / 8), L = 2r + 5g + b.
             Case{white, std::nullopt, Color::fromRgb(40, 40, 40), Color::fromRgb(32, 32, 32)},
             Case{red, std::nullopt, Color::fromRgb(100, 100, 100), Color::fromRgb(40, 40, 40)},
             Case{red, kInk, std::nullopt, kInk},
         }) {
        RecordingPainter rec(1.09f);
        ui::DrawColorRect(rec.painter(), {0, 0, 10, 8}, c.fill, c.border, c.background, 2);
        // Fill and outline use the same rectangle, inset by half the line, so the fill ends under
        // the middle of the stroke.
        EXPECT_EQ(rec.described(),
                  (Lines{"fill rounded 0.5 0.5 9 7 2", "stroke rounded 0.5 0.5 9 7 2 w=1 square"}));
        EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{c.fill}));
        EXPECT_EQ(rec.calls()[1].paint, ui::Brush(ui::ColorBrush{c.outline})) << c.outline.dump();
    }
}

TEST(DrawingHelpers, ColourMenuItemPutsASwatchLeftOfTheText) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec(1.09f);
    rec.painter().setFont(ui::Font("Fake Sans", 12, 400));
    rec.painter().setColor(kInk);
    std::string asked;
    ui::DrawColorMenuItem(rec.painter(), {-5, 10, 105, 20.5f}, "Red", [&](std::string_view t) {
        // Copied, because the view need not stay valid after the callback returns.
        asked = std::string(t);
        return Color::fromRgb(255, 0, 0);
    });
    EXPECT_EQ(asked, "Red");
    // The rectangle becomes (0, 10, 100, 20.5): a slice of 20, inset 4.
    // The text first, in the caller's pen; then the swatch (0, 14, 12, 12.5) inside its line.
    const Lines lines = rec.described();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "save");
    // The text gets what the 20-wide slice leaves: it starts at x 20 and is 100 - 20 = 80 wide.
    EXPECT_EQ(lines[1], "clip 20 10 80 20.5");
    EXPECT_EQ(lines[2].substr(0, 8), "text 20 ");
    EXPECT_EQ(lines[3], "restore");
    // The swatch is inset by half of its 1-wide line: 12 - 1 = 11 wide and 12.5 - 1 = 11.5 high.
    EXPECT_EQ(lines[4], "fill rounded 0.5 14.5 11 11.5 0");
    EXPECT_EQ(lines[5], "stroke rounded 0.5 14.5 11 11.5 0 w=1 square");
    EXPECT_EQ(rec.calls()[2].run.color, kInk);
    EXPECT_EQ(rec.calls()[4].paint, ui::Brush(ui::ColorBrush{Color::fromRgb(255, 0, 0)}));
}
