/*
 * Builds one-row images from known pixels, asks for their grey and recoloured copies, and compares
 * the results pixel by pixel. Row packs the pixels into a raster and At reads one back as straight
 * colour, so the expectations need no premultiplied numbers. The last test sends the same row
 * through a PNG and the painter, and expects the canvas to hold what the direct copies hold.
 */
#include "support/gtk/Canvas.h"
#include "ui_platform/painting/CairoImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using kvtest::Pixel;

namespace {

// Straight RGBA pixels of one row.
struct Rgba {
    uint8_t r, g, b, a;
};

std::unique_ptr<ui::CairoRaster> Row(const std::vector<Rgba>& pixels) {
    std::vector<uint8_t> bytes;
    for (const Rgba& p : pixels)
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return ui::RasterFromRgba(int(pixels.size()), 1, bytes);
}

// Cairo keeps colours multiplied by alpha, in native 32-bit words with alpha in the top byte, so
// the colour is divided back out here. No stride is applied, so x reaches pixels of the first row
// only.
Pixel At(const ui::CairoRaster& raster, int x) {
    cairo_surface_t* s = raster.surface();
    // Cairo asks for a flush before its pixel memory is read directly, or pending drawing could be
    // missed.
    cairo_surface_flush(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s))[x];
    const int a = int(p >> 24);
    // Adding a / 2 rounds to nearest: a stored 128 at alpha 128 gives (32640 + 64) / 128 = 255.
    // Alpha 0 would divide by zero, so it reads as 0.
    const auto straight = [a](uint32_t c) { return a == 0 ? 0 : int((c * 255 + a / 2) / a); };
    return {a, straight(p >> 16 & 0xFF), straight(p >> 8 & 0xFF), straight(p & 0xFF)};
}

bool Same(Pixel p, Pixel q) {
    return p.a == q.a && p.r == q.r && p.g == q.g && p.b == q.b;
}

// Opaque black, an opaque grey edge pixel, a half-covered black pixel, opaque blue, nothing.
const std::vector<Rgba> kPixels = {
    {0, 0, 0, 255}, {128, 128, 128, 255}, {0, 0, 0, 128}, {10, 20, 200, 255}, {0, 0, 0, 0}};

TEST(ManipulatedImages, AGreyCopyTakesTheGreyOfEachPixelAndKeepsItsAlpha) {
    const auto raster = Row(kPixels);
    ASSERT_NE(raster, nullptr);
    const auto grey = ui::grayscaleImage(*raster);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->size(), raster->size());
    const int blue = Color::grayscale(10, 20, 200);
    const int mid = Color::grayscale(128, 128, 128);
    EXPECT_TRUE(Same(At(*grey, 0), Pixel{255, 0, 0, 0}));
    EXPECT_TRUE(Same(At(*grey, 1), Pixel{255, mid, mid, mid}));
    EXPECT_EQ(At(*grey, 2).a, 128);
    EXPECT_TRUE(Same(At(*grey, 3), Pixel{255, blue, blue, blue}));
    EXPECT_EQ(At(*grey, 4).a, 0);
    // The source is left as it was.
    EXPECT_TRUE(Same(At(*raster, 3), Pixel{255, 10, 20, 200}));
}

TEST(ManipulatedImages, ARecolouredCopyChangesOnlyPixelsOfExactlyTheOpaqueFromColour) {
    const auto raster = Row(kPixels);
    ASSERT_NE(raster, nullptr);
    const Color red = Color::fromRgb(255, 0, 0);
    const auto altered = ui::alteredImage(*raster, Color::fromRgb(0, 0, 0), red);
    ASSERT_NE(altered, nullptr);
    EXPECT_TRUE(Same(At(*altered, 0), Pixel{255, 255, 0, 0}));
    EXPECT_TRUE(Same(At(*altered, 1), At(*raster, 1)));
    // A half-covered pixel of the colour is recoloured, its coverage kept.
    EXPECT_EQ(At(*altered, 2).a, 128);
    EXPECT_EQ(At(*altered, 2).r, 255);
    EXPECT_TRUE(Same(At(*altered, 3), At(*raster, 3)));

    // A from colour that is not fully opaque changes nothing.
    const auto unchanged = ui::alteredImage(*raster, Color::fromRgb(0, 0, 0, 254), red);
    ASSERT_NE(unchanged, nullptr);
    for (int x = 0; x < int(kPixels.size()); ++x)
        EXPECT_TRUE(Same(At(*unchanged, x), At(*raster, x))) << x;
}

Buffer PngOf(const ui::CairoRaster& raster) {
    Buffer bytes;
    cairo_surface_write_to_png_stream(
        raster.surface(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands the PNG over in pieces, so each call appends to the Buffer passed as the
            // closure.
            auto* out = static_cast<Buffer*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

} // namespace

// The painter's greyed and recoloured drawings are the same copies drawn.
TEST(ManipulatedImages, ThePainterDrawsTheSameCopies) {
    kvtest::InstallPainting();
    const Buffer png = PngOf(*Row(kPixels));
    ui::Image image;
    ASSERT_TRUE(image.loadBuffer(png));
    // The reference copies start from the same PNG bytes as the painter's image, so whatever the
    // encoding does to a pixel reaches both sides.
    const auto raster = ui::DecodeImage(png, 0);
    ASSERT_NE(raster, nullptr);
    const Color black = Color::fromRgb(0, 0, 0), green = Color::fromRgb(0, 255, 0);
    const auto grey = ui::grayscaleImage(*raster);
    const auto altered = ui::alteredImage(*raster, black, green);
    const int w = int(kPixels.size());
    // Canvas and target rectangle are both w by 1, so image pixel x lands on canvas pixel x
    // unscaled.
    kvtest::Canvas greyCanvas(w, 1), alteredCanvas(w, 1);
    greyCanvas.painter().drawImageGrayscale({0, 0, float(w), 1}, image, 1);
    alteredCanvas.painter().drawImageAltered({0, 0, float(w), 1}, image, 1, black, green);
    for (int x = 0; x < w; ++x) {
        EXPECT_TRUE(Same(greyCanvas.at(x, 0), At(*grey, x))) << x;
        EXPECT_TRUE(Same(alteredCanvas.at(x, 0), At(*altered, x))) << x;
    }
}
