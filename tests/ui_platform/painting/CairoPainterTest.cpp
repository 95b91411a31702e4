/*
 * Drives the Cairo painter over small memory surfaces and checks the pixels that come out. A test
 * builds a Canvas, which is already in its drawing phase, issues painter calls and then reads
 * pixels back. The first read ends the drawing, so whatever is painted on a canvas has to come
 * before its first check. Ink is a sum of alpha: one opaque pixel counts 255, which lets the
 * totals be worked out by hand.
 */
#include "support/gtk/Canvas.h"
#include "support/ui/RecordingPainter.h"
#include "ui/painting/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <cairo.h>

using kvtest::Canvas;
using kvtest::IsClear;
using kvtest::IsOpaque;
using kvtest::Pixel;
using kvtest::PngBytes;

namespace {

const Color kRed = Color::fromRgb(255, 0, 0);
const Color kBlue = Color::fromRgb(0, 0, 255);
const Color kWhite = Color::fromRgb(255, 255, 255);
const Color kBlack = Color::fromRgb(0, 0, 0);

} // namespace

TEST(CairoPainter, NewPainterDrawsNothingUntilAColourIsSet) {
    Canvas canvas(10, 10);
    canvas.painter().drawRect({0, 0, 10, 10}, 2);
    canvas.painter().fillRect({0, 0, 10, 10});
    EXPECT_EQ(canvas.ink(), 0);
}

TEST(CairoPainter, RectWithOnlyAPenIsAnOutline) {
    Canvas canvas(10, 10);
    canvas.painter().setColor(kRed);
    ui::DrawRect(canvas.painter(), {0, 0, 10, 10}); // one pixel wide on the edge pixels
    EXPECT_TRUE(IsOpaque(canvas.at(0, 0), kRed));
    EXPECT_TRUE(IsOpaque(canvas.at(9, 5), kRed));
    EXPECT_TRUE(IsClear(canvas.at(1, 1)));
    EXPECT_TRUE(IsClear(canvas.at(5, 5)));
}

TEST(CairoPainter, GradientRunsFromEdgeToEdge) {
    Canvas canvas(10, 10);
    // A rectangle of width zero covers no pixel, so the gradient must leave no ink.
    canvas.painter().fillGradient({0, 0, 0, 10}, kRed, kBlue, ui::Vertical);
    EXPECT_EQ(canvas.ink(), 0);
    Canvas filled(10, 10);
    filled.painter().fillGradient({0, 0, 10, 10}, kRed, kBlue, ui::Vertical);
    // The first and last rows are not the pure end colours. Their centres lie 5 percent inside the
    // run, so the top red is about 242 and the top blue about 13, hence the limits 235 and 20.
    const Pixel top = filled.at(5, 0);
    const Pixel bottom = filled.at(5, 9);
    EXPECT_EQ(top.a, 255);
    EXPECT_GT(top.r, 235);
    EXPECT_LT(top.b, 20);
    EXPECT_GT(bottom.b, 235);
    EXPECT_LT(bottom.r, 20);
}

TEST(CairoPainter, FourStopGradientHasAHardEdge) {
    Canvas canvas(4, 20);
    ui::Painter& p = canvas.painter();
    // The stops form two runs from white to black that meet at half height, y = 10. Row 9 is at 95
    // percent of the first run and row 10 at 5 percent of the second.
    p.setVerticalGradient({0, 0, 4, 20}, 0.5f, kWhite, kBlack, kWhite, kBlack);
    p.fillRect({0, 0, 4, 20});
    // Just above the middle nearly black, just below it nearly white.
    EXPECT_LT(canvas.at(2, 9).r, 20);
    EXPECT_GT(canvas.at(2, 10).r, 235);
    EXPECT_GT(canvas.at(2, 0).r, 235);
    EXPECT_LT(canvas.at(2, 19).r, 20);
}

TEST(CairoPainter, GradientIsNotExtendedPastItsEnds) {
    Canvas canvas(20, 4);
    ui::Painter& p = canvas.painter();
    // The gradient spans x from 5 to 15 while the fill spans 0 to 20, so columns 2 and 17 lie
    // outside it and stay clear.
    p.setHorizontalGradient({5, 0, 10, 4}, kRed, kBlue);
    p.fillRect({0, 0, 20, 4});
    EXPECT_TRUE(IsClear(canvas.at(2, 2)));
    EXPECT_TRUE(IsClear(canvas.at(17, 2)));
    EXPECT_EQ(canvas.at(10, 2).a, 255);
}

TEST(CairoPainter, InverseClipLeavesAFrame) {
    Canvas canvas(10, 10);
    ui::Painter& p = canvas.painter();
    p.clipInv({0, 0, 10, 10}, {2, 2, 6, 6});
    p.fillRect({0, 0, 10, 10}, kRed);
    p.cancelClipInv();
    p.fillRect({20, 20, 5, 5}, kRed); // the clip is gone again: nothing left to test here
    for (int i = 0; i < 10; ++i) {
        // The hole covers 2 up to 8 on both axes, so on the diagonal only indexes 0, 1, 8 and 9
        // belong to the frame.
        const bool frame = i < 2 || i >= 8;
        EXPECT_EQ(IsOpaque(canvas.at(i, i), kRed), frame) << i;
        EXPECT_TRUE(IsOpaque(canvas.at(i, 0), kRed)) << i;
        EXPECT_TRUE(IsOpaque(canvas.at(0, i), kRed)) << i;
    }
    // The exact total, 64 opaque pixels, also rules out half-covered pixels along the edges of the
    // hole.
    EXPECT_EQ(canvas.ink(), 255L * (100 - 36));
}

TEST(CairoPainter, ClipLimitsAndItsCancelRestores) {
    Canvas canvas(10, 10);
    ui::Painter& p = canvas.painter();
    p.clip({0, 0, 5, 10});
    // The fill asks for ten columns but the clip ends at x = 5, so column 4 is the last red one.
    p.fillRect({0, 0, 10, 5}, kRed);
    p.cancelClip();
    p.fillRect({0, 5, 10, 5}, kBlue);
    EXPECT_TRUE(IsOpaque(canvas.at(4, 0), kRed));
    EXPECT_TRUE(IsClear(canvas.at(5, 0)));
    EXPECT_TRUE(IsOpaque(canvas.at(9, 9), kBlue));
}

TEST(CairoPainter, PixelsAreWholeSquaresAtTheTruncatedPoint) {
    Canvas canvas(10, 10);
    canvas.painter().setColor(kRed);
    // Rounding would give x = 4 here; truncation gives 3. Ink of exactly 255 then means one opaque
    // pixel with nothing spilled onto its neighbours.
    canvas.painter().drawPixel({3.7f, 4.2f}, 1);
    EXPECT_TRUE(IsOpaque(canvas.at(3, 4), kRed));
    EXPECT_EQ(canvas.ink(), 255);
}

TEST(CairoPainter, DropShadowShowsOnlyTheShadowAtTheScaledOffset) {
    // The scaler doubles the shadow's offset, {5, 8} to 10 and 16, but not the square's own
    // coordinates. The shadow therefore covers 20 to 30 by 26 to 36, with hard edges as the blur
    // is 0.
    kvtest::FixedScaler scale(2);
    Canvas canvas(60, 60, &scale);
    ui::Painter& p = canvas.painter();
    p.setFillColor(kRed);
    p.drawDropShadow([&] { p.fillRect({10, 10, 10, 10}); }, {5, 8}, 0, 1.0f);
    // Painting the shadow in black must not replace the brush the caller has set.
    EXPECT_EQ(p.brush(), ui::Brush(ui::ColorBrush{kRed}));
    // The square itself is not painted; its shadow lies 10 right and 16 down.
    EXPECT_TRUE(IsClear(canvas.at(12, 12)));
    EXPECT_TRUE(IsOpaque(canvas.at(21, 27), kBlack));
    EXPECT_TRUE(IsOpaque(canvas.at(29, 35), kBlack));
    EXPECT_TRUE(IsClear(canvas.at(19, 25)));
    EXPECT_TRUE(IsClear(canvas.at(30, 36)));
    EXPECT_EQ(canvas.inkBounds(), (ui::Rect{20, 26, 10, 10}));
}

TEST(CairoPainter, BlurredShadowIsSoftAndCentredOnTheOffsetShape) {
    Canvas canvas(80, 80);
    ui::Painter& p = canvas.painter();
    // This canvas has no scaler, so the offset stays 4 and the square at 30 to 50 casts its shadow
    // around 34 to 54.
    p.drawDropShadow([&] { p.fillRect({30, 30, 20, 20}); }, {4, 4}, 6, 0.5f);
    // Centred on (44, 44); faint towards the edges, never more than half opaque.
    const Pixel centre = canvas.at(44, 44);
    EXPECT_NEAR(centre.a, 128, 3);
    EXPECT_GT(canvas.at(34, 44).a, 0);
    EXPECT_LT(canvas.at(34, 44).a, centre.a);
    // The blur may spread at most 10 pixels past the shadow's edges; the halves left and right of
    // x = 44 must then hold about equal ink.
    EXPECT_EQ(canvas.ink(24, 24, 64, 64), canvas.ink());
    EXPECT_NEAR(double(canvas.ink(24, 24, 44, 64)), double(canvas.ink(44, 24, 64, 64)),
                0.05 * double(canvas.ink()));
}

TEST(CairoPainter, MemoryPaintersBlitScaledAndClear) {
    Canvas source(4, 4);
    source.painter().fillRect({0, 0, 2, 4}, kRed);
    source.at(0, 0); // finishes the source's drawing
    Canvas target(8, 8);
    target.painter().blit(source.painter(), {0, 0, 8, 8});
    // Scaled twice: the left half red, the right half clear (their meeting blended).
    EXPECT_TRUE(IsOpaque(target.at(1, 7), kRed));
    EXPECT_TRUE(IsClear(target.at(6, 0)));
    // Half of the 64 target pixels is 32, or 8160 of ink. Blending at the seam moves some alpha
    // across the middle but keeps the total.
    EXPECT_NEAR(double(target.ink()), 32 * 255, 0.01 * 32 * 255);
    EXPECT_GT(target.ink(0, 0, 4, 8), 0.9 * 32 * 255);

    Canvas opaque(4, 4);
    opaque.painter().clearMemory(kBlue);
    EXPECT_TRUE(IsOpaque(opaque.at(3, 3), kBlue));
    kvtest::FixedScaler scale(1);
    // The comma runs the installation first, because the backend is requested from the installed
    // painting.
    ui::Painter translucent(
        (kvtest::InstallPainting(), ui::GetPlatformPainting()->createPainterBackend()));
    translucent.createMemoryPainter(&scale, {4, 4}, true);
    translucent.beginDraw();
    translucent.fillRect({0, 0, 4, 4}, kRed);
    // Canvas passes false as the last argument of createMemoryPainter and gets the colour from
    // clearMemory. With true the same call leaves zeroed pixels, whatever colour is passed.
    translucent.clearMemory(kBlue);
    translucent.endDraw();
    auto& backend = dynamic_cast<ui::CairoPainterBackend&>(translucent.backend());
    cairo_surface_t* s = backend.memorySurface();
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s))[0], 0u);
}

TEST(CairoPainter, DashedLinesLeaveGaps) {
    Canvas canvas(12, 3);
    ui::Painter& p = canvas.painter();
    p.setColor(kRed);
    p.setLineStyle(ui::LineDashed); // 4 on, 2 off
    // At y = 1.5 a line one pixel wide covers row 1 exactly. The dashes run 0 to 4 and 6 to 10, so
    // column 4 is in the first gap.
    p.drawLine({0, 1.5f}, {12, 1.5f}, 1);
    EXPECT_TRUE(IsOpaque(canvas.at(1, 1), kRed));
    EXPECT_TRUE(IsClear(canvas.at(4, 1)));
    EXPECT_TRUE(IsOpaque(canvas.at(7, 1), kRed));
}

TEST(CairoPainter, ImagesDecodeAndScaleByWholeMultiplesWithoutBlur) {
    kvtest::InstallPainting();
    ui::Image image;
    ASSERT_TRUE(image.loadBuffer(PngBytes(4, 4)));
    EXPECT_EQ(image.imageSize(), (ui::Size{4, 4}));
    EXPECT_FALSE(
        ui::Image().loadBuffer(Buffer(ByteSpan(reinterpret_cast<const uint8_t*>("png?"), 4))));
    Canvas canvas(8, 8);
    // At twice the size the white top-left pixel fills columns and rows 0 and 1, so black must
    // start sharply at column 2.
    canvas.painter().drawImage({0, 0, 8, 8}, image, 1);
    EXPECT_TRUE(IsOpaque(canvas.at(1, 1), kWhite));
    EXPECT_TRUE(IsOpaque(canvas.at(2, 1), kBlack));
    EXPECT_TRUE(IsOpaque(canvas.at(7, 7), kBlack));
}

TEST(CairoPainter, AlteredImagesRecolourExactlyOneColourAndGreyImagesLoseTheirHue) {
    kvtest::InstallPainting();
    ui::Image image;
    ASSERT_TRUE(image.loadBuffer(PngBytes(2, 2)));
    Canvas altered(2, 2);
    altered.painter().drawImageAltered({0, 0, 2, 2}, image, 1, kBlack, kRed);
    EXPECT_TRUE(IsOpaque(altered.at(1, 1), kRed));
    EXPECT_TRUE(IsOpaque(altered.at(0, 0), kWhite));
    Canvas faint(2, 2);
    // A quarter of 255 rounds to 64. The red still reads 255 because Canvas divides the
    // premultiplied colour by alpha again.
    faint.painter().drawImageAltered({0, 0, 2, 2}, image, 0.25f, kWhite, kRed);
    EXPECT_NEAR(faint.at(0, 0).a, 64, 1);
    EXPECT_EQ(faint.at(0, 0).r, 255);
    EXPECT_EQ(faint.at(0, 0).g, 0);

    ui::Image red;
    ASSERT_TRUE(red.loadBuffer(PngBytes(1, 1, Color::fromRgb(200, 40, 0))));
    Canvas grey(1, 1);
    grey.painter().drawImageGrayscale({0, 0, 1, 1}, red, 1);
    const Pixel g = grey.at(0, 0);
    EXPECT_EQ(g.a, 255);
    // The expected grey comes from Color::grayscale itself, so painter and colour class must keep
    // using the same weights.
    EXPECT_EQ(g.r, Color::grayscale(200, 40, 0));
    EXPECT_EQ(g.g, g.r);
    EXPECT_EQ(g.b, g.r);
}
