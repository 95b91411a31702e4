/*
 * Checks which backend calls a painter issues for a given pen, brush, clip, shadow and scale.
 * Setting a paint only changes the painter; a drawing call then turns that state into a fill, a
 * stroke, both or nothing, and the recorder appends the result to a list. The expected lists
 * therefore fix the order as well as the content, while paints are compared separately because the
 * described lines leave them out. The last tests follow where scale and backend come from: a bound
 * scaler, a window or the installed platform.
 */
#include "ui/painting/Painter.h"
#include "support/ui/FakePainting.h"

#include <gtest/gtest.h>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;

namespace {

const Color kRed = Color::fromRgb(255, 0, 0);
const Color kBlue = Color::fromRgb(0, 0, 255);

} // namespace

TEST(Painter, NewPainterStrokesAndFillsNothingUntilAColourIsSet) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.drawRect({0, 0, 10, 10}, 1);
    p.drawLine({0, 0}, {5, 5}, 1);
    p.fillRect({0, 0, 10, 10});
    p.drawCircle({5, 5}, 2, 2, 1);
    p.drawPixel({1, 1}, 1);
    // Pen and brush both start as none, so outlines, fills and pixels all vanish without reaching
    // the backend.
    EXPECT_TRUE(rec.calls().empty());
    p.setColor(kRed);
    p.drawLine({0, 0}, {5, 5}, 1);
    EXPECT_EQ(rec.described(), (Lines{"stroke line 0 0 5 5 w=1 square"}));
}

TEST(Painter, DrawRectFillsWithTheBrushThenOutlinesWithThePen) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setColor(kRed);
    p.drawRect({1, 2, 3, 4}, 2);
    p.setFillColor(kBlue);
    p.drawRect({1, 2, 3, 4}, 2);
    p.setNoFill();
    p.setFillColor(kBlue);
    // Copies the brush into the pen, so the blue pen survives the setNoFill that follows.
    p.penFromBrush();
    p.setNoFill();
    EXPECT_TRUE(ui::IsNoBrush(p.brush()));
    EXPECT_EQ(p.pen(), ui::Brush(ui::ColorBrush{kBlue}));
    // The first rectangle had no brush and gives a stroke only; the second gives its fill before
    // its stroke, so the outline lies on top. The paint changes after it record nothing.
    EXPECT_EQ(rec.described(), (Lines{"stroke rect 1 2 3 4 w=2 square", "fill rect 1 2 3 4",
                                      "stroke rect 1 2 3 4 w=2 square"}));
    ASSERT_EQ(rec.calls()[1].paint, ui::Brush(ui::ColorBrush{kBlue}));
    ASSERT_EQ(rec.calls()[2].paint, ui::Brush(ui::ColorBrush{kRed}));
}

TEST(Painter, WithoutAPenOnlyFillsAndAZeroWidthStrokesNothing) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setFillColor(kBlue);
    p.drawRect({0, 0, 4, 4}, 1);
    p.brushFromPen(); // the pen is none, so is the brush now
    p.drawRect({0, 0, 4, 4}, 1);
    p.setColor(kRed);
    p.drawRoundedRect({0, 0, 4, 4}, 0, 2);
    p.drawLine({0, 0}, {1, 1}, 0);
    // The one fill comes from the first rectangle. The second had neither paint, and the last two
    // shapes had a pen but width 0.
    EXPECT_EQ(rec.described(), (Lines{"fill rect 0 0 4 4"}));
}

TEST(Painter, ShapesWithoutAreaAreSkipped) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setColor(kRed);
    p.setFillColor(kBlue);
    // One rectangle has zero width, the other a negative height. Pen and brush are both set, so
    // only the missing area can explain the empty recording.
    for (const ui::Rect r : {ui::Rect{0, 0, 0, 10}, ui::Rect{0, 0, 10, -1}}) {
        p.drawRect(r, 1);
        p.drawRoundedRect(r, 1, 2);
        p.drawCircle(r, 1);
        p.fillRect(r);
        p.fillRect(r, kRed);
        p.fillRoundedRect(r, 2);
        p.fillRoundedRect(r, 2, kRed);
        p.fillGradient(r, kRed, kBlue, ui::Vertical);
    }
    EXPECT_TRUE(rec.calls().empty());
    // Circles about a centre are drawn whatever their radii.
    p.drawCircle({5, 5}, 0, 3, 1);
    // Radii 0 and 3 about 5,5 give the box 5-0, 5-3 with a size of 0 by 6.
    EXPECT_EQ(rec.described(),
              (Lines{"fill ellipse 5 2 0 6", "stroke ellipse 5 2 0 6 w=1 square"}));
}

TEST(Painter, ColourFillsLeavePenAndBrushAlone) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.fillRect({0, 0, 2, 2}, kRed);
    p.fillRoundedRect({0, 0, 2, 2}, 1, kRed);
    p.fillGradient({0, 0, 10, 10}, kRed, kBlue, ui::Vertical);
    EXPECT_TRUE(ui::IsNoBrush(p.pen()));
    EXPECT_TRUE(ui::IsNoBrush(p.brush()));
    ASSERT_EQ(rec.calls().size(), 3u);
    // The gradient line runs down the left edge, from the top at 0,0 to the bottom at 0,10.
    const ui::GradientBrush vertical{{{0, kRed}, {1, kBlue}}, {0, 0}, {0, 10}};
    EXPECT_EQ(rec.calls()[2].paint, ui::Brush(vertical));
}

TEST(Painter, GradientsRunAcrossTheRectangle) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    const ui::Rect r{2, 3, 10, 20};
    const Color a = kRed, b = kBlue, c = Color::fromRgb(0, 255, 0), d = Color::fromRgb(9, 9, 9);
    p.setHorizontalGradient(r, a, b);
    // The line starts at the top left corner, 2,3, and ends one width further on: 2+10 = 12. The
    // vertical one ends at 3+20 = 23.
    EXPECT_EQ(p.brush(), ui::Brush(ui::GradientBrush{{{0, a}, {1, b}}, {2, 3}, {12, 3}}));
    p.setVerticalGradient(r, a, b);
    EXPECT_EQ(p.brush(), ui::Brush(ui::GradientBrush{{{0, a}, {1, b}}, {2, 3}, {2, 23}}));
    p.setVerticalGradient(r, 0.5f, a, b, c, d);
    // Two stops share position 0.5, which makes a hard edge there: a runs into b above it, c into
    // d below it.
    EXPECT_EQ(p.brush(), ui::Brush(ui::GradientBrush{
                             {{0, a}, {0.5f, b}, {0.5f, c}, {1, d}}, {2, 3}, {2, 23}}));
    p.setBoxGradient(r, 1, 1, a, b);
    // setBoxGradient leaves the brush as the previous call set it, so the four stops are expected
    // again.
    EXPECT_EQ(p.brush(), ui::Brush(ui::GradientBrush{
                             {{0, a}, {0.5f, b}, {0.5f, c}, {1, d}}, {2, 3}, {2, 23}}));
    p.fillGradient(r, a, b, ui::Horizontal);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].paint,
              ui::Brush(ui::GradientBrush{{{0, a}, {1, b}}, {2, 3}, {12, 3}}));
}

TEST(Painter, PixelsOfSizeOneSitAtTheTruncatedPoint) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setColor(kRed);
    p.drawPixel({3.7f, 4.2f}, 1);
    p.drawPixel({3.7f, 4.2f}, 2);
    // At size 1 the point 3.7,4.2 is cut to 3,4 and fills one whole pixel; at size 2 it keeps its
    // fractions.
    EXPECT_EQ(rec.described(), (Lines{"fill rect 3 4 1 1", "fill rect 3.7 4.2 2 2"}));
    // A pixel is a fill, yet it takes its colour from the pen; no brush is set here.
    EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{kRed}));
}

TEST(Painter, ClipsSaveAndTheirCancelsRestore) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.clip({1, 2, 3, 4});
    p.cancelClip();
    p.clipInv({0, 0, 10, 10}, {2, 2, 6, 6});
    p.cancelClipInv();
    p.rotate(90, {5, 5});
    p.setLineStyle(ui::LineDashed);
    {
        // The explicit save and the saver together record a single save. The restore follows the
        // translate, when the saver goes out of scope.
        p.save();
        ui::PainterSaver saver(&p);
        p.translate(1, 2);
    }
    EXPECT_EQ(rec.described(), (Lines{"save", "clip 1 2 3 4", "restore", "save",
                                      "clipInv 0 0 10 10 2 2 6 6", "restore", "rotate 90 5 5",
                                      "lineStyle 2", "save", "translate 1 2", "restore"}));
}

TEST(Painter, DropShadowUsesTheScaledOffsetAndBlurAndRestoresPenAndBrush) {
    RecordingPainter rec(1.09f);
    ui::Painter& p = rec.painter();
    p.setColor(kRed);
    // Proves that the callback ran; if it were skipped, the expectation inside it would never be
    // checked.
    bool drawn = false;
    p.drawDropShadow(
        [&] {
            drawn = true;
            // While the callback runs the pen is opaque white instead of red. The recorded fill
            // shows that a brush is in force as well, though none was set before and none remains
            // afterwards.
            EXPECT_EQ(p.pen(), ui::Brush(ui::ColorBrush{Color::fromRgb(255, 255, 255)}));
            p.fillRect({0, 0, 5, 5});
        },
        {1, 2}, 3, 0.5f);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(p.pen(), ui::Brush(ui::ColorBrush{kRed}));
    EXPECT_TRUE(ui::IsNoBrush(p.brush()));
    ASSERT_EQ(rec.calls().size(), 3u);
    const kvtest::PaintCall& shadow = rec.calls()[0];
    EXPECT_EQ(shadow.op, "shadow");
    // Offset and blur are multiplied by the scale and keep their fractions: 1, 2 and 3 times 1.09.
    EXPECT_FLOAT_EQ(shadow.values[0], 1.09f);
    EXPECT_FLOAT_EQ(shadow.values[1], 2.18f);
    EXPECT_FLOAT_EQ(shadow.values[2], 3.27f);
    // The opacity 0.5 becomes the alpha of black: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_EQ(shadow.paint, ui::Brush(ui::ColorBrush{Color::fromRgb(0, 0, 0, 128)}));
    EXPECT_EQ(rec.calls()[1].describe(), "fill rect 0 0 5 5");
    EXPECT_EQ(rec.calls()[2].op, "endShadow");
}

TEST(Painter, ScaleIsTheBoundScalersOrOne) {
    std::vector<kvtest::PaintCall> calls;
    ui::Painter p(std::make_unique<kvtest::RecordingPainterBackend>(calls));
    EXPECT_FLOAT_EQ(p.scaleUIX(), 1.0f);
    EXPECT_FLOAT_EQ(p.scaleDPI(), 1.0f);
    kvtest::FixedScaler scaler(2.5f);
    p.bindScaler(&scaler);
    EXPECT_FLOAT_EQ(p.scaleUIX(), 2.5f);
    // The line width is a whole number: a scale of 2.5 gives 2.
    EXPECT_EQ(p.lineWidth(), 2);
}

TEST(Painter, TakesItsBackendFromTheInstalledPlatform) {
    {
        // With no platform installed the painter gets no backend, hence the null handle. The block
        // ends this painter's life before the fake platform is installed.
        ui::SetPlatformPainting(nullptr);
        ui::Painter nowhere; // draws nothing, and that quietly
        nowhere.setColor(kRed);
        nowhere.drawRect({0, 0, 4, 4}, 1);
        EXPECT_EQ(nowhere.handle(), nullptr);
    }
    kvtest::ScopedFakePainting painting;
    ui::Painter p;
    p.setColor(kRed);
    p.drawLine({0, 0}, {1, 0}, 1);
    // This painter was given no backend of its own, so its calls turn up in the platform's list.
    ASSERT_EQ(painting.platform().calls().size(), 1u);
    EXPECT_EQ(painting.platform().calls()[0].describe(), "stroke line 0 0 1 0 w=1 square");
    // No font was set, so this is the default the painter starts with under the fake platform.
    EXPECT_EQ(p.font().family, "Fake Sans");
}

TEST(Painter, MemoryPaintersTakeTheWindowsScaleAndWholePixels) {
    RecordingPainter rec;
    RecordingPainter source;
    kvtest::FixedScaler window(1.5f);
    ui::Painter& p = rec.painter();
    // The size is cut to whole pixels, 20.7 to 20 and 10.2 to 10, and is not multiplied by the
    // window's scale of 1.5.
    p.createMemoryPainter(&window, {20.7f, 10.2f}, true);
    p.clearMemory(kRed);
    // The copy is recorded by the painter drawn into, not by the source.
    p.blit(source.painter(), {0, 0, 40, 20});
    EXPECT_FLOAT_EQ(p.scaleUIX(), 1.5f);
    EXPECT_EQ(rec.described(), (Lines{"memory 20 10 1", "clearMemory", "blit 0 0 40 20"}));
}
