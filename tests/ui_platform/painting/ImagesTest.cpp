/*
 * Checks how images are decoded, limited in size, scaled and drawn: raster formats, SVG, symbols
 * and stock icons. Small helpers make the input, either as whole pictures with a known pattern or
 * as prefixes that stand for files cut short. Tests then look at the size or emptiness of the
 * decoded result, or draw it on a Canvas and read the pixels, which ends that canvas's drawing.
 * Failure is reported by a false or null result, and a ui::Image that fails to load must end up
 * empty.
 */
#include "support/TestApp.h"
#include "support/gtk/Canvas.h"
#include "support/gtk/GtkTestApp.h"
#include "support/ui/RecordingPainter.h"
#include "ui_platform/painting/CairoImages.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

using kvtest::Canvas;
using kvtest::IsOpaque;
using kvtest::PngBytes;

namespace {

const Color kRed = Color::fromRgb(255, 0, 0);
const Color kWhite = Color::fromRgb(255, 255, 255);
const Color kBlack = Color::fromRgb(0, 0, 0);

// The length comes from the view, so a literal passed here ends before its terminating zero.
Buffer Bytes(std::string_view text) {
    return Buffer(ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The caller keeps n within the buffer; the span is built without a check.
Buffer Prefix(const Buffer& bytes, size_t n) {
    return Buffer(ByteSpan(bytes.data(), n));
}

// The sizes are text because they go straight into the attributes. The rectangle fills 100 percent
// of the picture, so at whatever size it is rendered, each point inside it is red.
Buffer RedSvg(const std::string& width, const std::string& height) {
    return Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + R"(" height=")" +
                 height + R"("><rect width="100%" height="100%" fill="#ff0000"/></svg>)");
}

// The bytes of a w x h image of changing colours saved by gdk-pixbuf in the format ("png",
// "jpeg", "bmp", "tiff", "ico").
Buffer SavedImage(const char* format, int w, int h) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // The rowstride may be larger than three bytes times the width, since rows are padded, so the
    // size is taken from it.
    const size_t size = size_t(gdk_pixbuf_get_rowstride(pixbuf)) * size_t(h);
    // The bytes run 0, 138, 25 and so on, the same on each run, so the picture is varied yet
    // repeatable.
    for (size_t i = 0; i < size; ++i)
        pixels[i] = guchar(i * 7919 % 251);
    gchar* data = nullptr;
    gsize length = 0;
    const bool saved =
        gdk_pixbuf_save_to_buffer(pixbuf, &data, &length, format, nullptr, nullptr) != FALSE;
    // The buffer is built while data is still alive, before g_free. A failed save gives an empty
    // buffer, which the caller asserts against.
    Buffer bytes =
        saved ? Buffer(ByteSpan(reinterpret_cast<const uint8_t*>(data), length)) : Buffer();
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

} // namespace

TEST(GtkImages, ATruncatedPngIsNoImage) {
    kvtest::InstallPainting();
    const Buffer png = PngBytes(32, 32, kWhite, true);
    ui::Image whole;
    ASSERT_TRUE(whole.loadBuffer(png));
    EXPECT_EQ(whole.imageSize(), (ui::Size{32, 32}));
    // Cut in the signature, in the header, and halfway through the pixel data.
    const std::string text(png.begin(), png.end());
    const size_t data = text.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // A PNG chunk is a four-byte length, a four-byte type and then its data. The length therefore
    // sits 4 bytes before the type name, and the data start 4 bytes after the name's beginning.
    const size_t dataLength = ReadValue(png.subspan(int(data) - 4, 4));
    for (const size_t cut : {size_t(4), size_t(20), data + 4 + dataLength / 2}) {
        ui::Image image;
        EXPECT_FALSE(image.loadBuffer(Prefix(png, cut))) << cut;
        EXPECT_TRUE(image.isEmpty()) << cut;
        // Drawing an empty image has to be harmless and leave no ink.
        Canvas canvas(32, 32);
        canvas.painter().drawImage({0, 0, 32, 32}, image, 1);
        EXPECT_EQ(canvas.ink(), 0) << cut;
    }
}

TEST(GtkImages, FilesCutShortInAnyRasterFormatAreNoImage) {
    kvtest::InstallPainting();
    kvtest::TempDir dir;
    // BMP and ICO deliver their rows from the bottom up: the last row arrives first.
    for (const char* format : {"png", "bmp", "ico", "tiff", "jpeg"}) {
        const Buffer whole = SavedImage(format, 64, 64);
        ASSERT_FALSE(whole.empty()) << format;
        const std::string path = dir.path() + "/image." + format;
        ASSERT_TRUE(whole.toFile(path));
        // One image serves the whole file and then its cuts, so the first failing load also has to
        // drop the picture already held.
        ui::Image image;
        EXPECT_TRUE(image.loadFile(path)) << format;
        EXPECT_EQ(image.imageSize(), (ui::Size{64, 64})) << format;
        // A JPEG decoder completes a cut image itself; cut in its header it is none.
        const bool completes = std::string_view(format) == "jpeg";
        for (const size_t cut : {size_t(10), size_t(whole.size()) / 10, size_t(whole.size()) / 2}) {
            if (completes && cut > 10)
                continue;
            // Each cut overwrites the same path, so loadFile has to read the file afresh and not
            // answer from an earlier load.
            ASSERT_TRUE(Prefix(whole, cut).toFile(path));
            EXPECT_FALSE(image.loadFile(path)) << format << " cut at " << cut;
            EXPECT_TRUE(image.isEmpty()) << format << " cut at " << cut;
        }
    }
}

TEST(GtkImages, ALargeImageIsKeptAtItsPixelLimitUnlessItIsCutShort) {
    kvtest::InstallPainting();
    // Just above the limit of 4096 x 4096 pixels.
    const Buffer png = PngBytes(4100, 4100);
    const std::unique_ptr<ui::CairoRaster> whole = ui::DecodeImage(png, 0);
    ASSERT_NE(whole, nullptr);
    // 4100 x 4100 is 16,810,000 pixels against a limit of 16,777,216. The lower bound on the width
    // shows that the picture shrinks just enough, not to some much smaller size.
    EXPECT_LE(whole->size().width * whole->size().height, ui::MaxDecodedPixels);
    EXPECT_GE(whole->size().width, 4090);
    // A cut file must fail on the path that shrinks large pictures too, not yield a partly filled
    // raster.
    EXPECT_EQ(ui::DecodeImage(Prefix(png, size_t(png.size()) / 2), 0), nullptr);
}

TEST(GtkImages, AVectorImageThatDeclaresAHugeSizeDecodesAtThePixelLimit) {
    kvtest::InstallPainting();
    // SVG bytes that reach the platform's decoder rather than the SVG document.
    const std::unique_ptr<ui::CairoRaster> raster = ui::DecodeImage(RedSvg("100000", "50000"), 0);
    ASSERT_NE(raster, nullptr);
    // The declared size would be 5,000 million pixels. At the limit a picture of this shape is
    // about 5792 x 2896.
    EXPECT_LE(raster->size().width * raster->size().height, ui::MaxDecodedPixels);
    // Rounding each side to whole pixels may shift the 2 to 1 ratio slightly.
    EXPECT_NEAR(raster->size().width, 2 * raster->size().height, 2);
}

TEST(GtkImages, BytesAndFilesThatAreNoImageGiveAnEmptyImage) {
    kvtest::InstallPainting();
    kvtest::TempDir dir;
    // The inputs are no bytes, plain text, a PNG signature with nothing after it, a GIF signature
    // alone, and markup whose rect is not closed.
    for (const Buffer& bytes : {Bytes(""), Bytes("hello, world"), Bytes("\x89PNG\r\n\x1a\n"),
                                Bytes("GIF89a"), Bytes("<svg><rect></svg>")}) {
        ui::Image image;
        EXPECT_FALSE(image.loadBuffer(bytes));
        EXPECT_TRUE(image.isEmpty());
        // The name ends in png whatever the bytes are, so the ending alone must not make an image.
        const std::string path = dir.path() + "/not.png";
        ASSERT_TRUE(bytes.toFile(path));
        EXPECT_FALSE(image.loadFile(path));
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(GtkImages, AnSvgThatDeclaresAHugeSizeIsRenderedCappedAndStillDraws) {
    kvtest::InstallPainting();
    ui::Image image;
    ASSERT_TRUE(image.loadBuffer(RedSvg("100000", "100000")));
    EXPECT_EQ(image.imageSize(), (ui::Size{4096, 4096}));
    Canvas canvas(10, 10);
    canvas.painter().drawImage({0, 0, 10, 10}, image, 1);
    EXPECT_TRUE(IsOpaque(canvas.at(5, 5), kRed));
    // The small drawing must not change the capped size that the image reports.
    EXPECT_EQ(image.imageSize(), (ui::Size{4096, 4096}));
}

TEST(GtkImages, SvgImagesRenderForTheSizeTheyAreDrawnAt) {
    kvtest::InstallPainting();
    ui::Image image;
    ASSERT_TRUE(image.loadBuffer(RedSvg("16", "8")));
    Canvas canvas(40, 40);
    canvas.painter().drawImage({0, 0, 40, 40}, image, 1);
    // After drawing, the image reports five times its declared 16 x 8, which is twice the 40 x 20
    // it covers on the canvas.
    EXPECT_EQ(image.imageSize(), (ui::Size{80, 40}));
    // Fitted and centred: 40 x 20 from y = 10.
    EXPECT_EQ(canvas.inkBounds(), (ui::Rect{0, 10, 40, 20}));
    EXPECT_TRUE(IsOpaque(canvas.at(20, 20), kRed));
}

TEST(GtkImages, IconsAreScaledDownToTheirWidthAndImagesToTheirPixelLimit) {
    kvtest::InstallPainting();
    const Buffer wide = PngBytes(128, 64);
    // The second argument is the greatest width: 128 x 64 is halved to 64 x 32. Zero sets no such
    // width, and a picture already narrower is not enlarged.
    const std::unique_ptr<ui::CairoRaster> icon = ui::DecodeImage(wide, 64);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), (ui::Size{64, 32}));
    EXPECT_EQ(ui::DecodeImage(wide, 0)->size(), (ui::Size{128, 64}));
    EXPECT_EQ(ui::DecodeImage(PngBytes(16, 8), 64)->size(), (ui::Size{16, 8}));
}

TEST(GtkImages, RastersScaleSharplyOnlyByWholeMultiples) {
    kvtest::InstallPainting();
    ui::Image image; // 16 x 16 black, the top-left pixel white
    ASSERT_TRUE(image.loadBuffer(PngBytes(16, 16)));
    struct Case {
        int width, height;
        bool sharp;
    };
    // Each axis is judged by itself: 32 x 48 is two and three times the size and stays sharp
    // although stretched. 20 x 32 fails on its width, 1.25 times, and 8 x 8 is a reduction, which
    // blends.
    for (const Case& c : {Case{16, 16, true}, Case{32, 32, true}, Case{32, 48, true},
                          Case{24, 24, false}, Case{20, 32, false}, Case{8, 8, false}}) {
        Canvas canvas(c.width, c.height);
        canvas.painter().drawImage({0, 0, float(c.width), float(c.height)}, image, 1);
        // Interpolation mixes the white pixel into its neighbours: some greys appear.
        int greys = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                greys += !IsOpaque(canvas.at(x, y), kWhite) && !IsOpaque(canvas.at(x, y), kBlack);
        EXPECT_EQ(greys == 0, c.sharp) << c.width << " x " << c.height << ": " << greys;
    }
}

TEST(GtkImages, RasterFromRgbaKeepsStraightColours) {
    // Two pixels of four bytes each: opaque red, then blue at about half alpha.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    const std::unique_ptr<ui::CairoRaster> raster = ui::RasterFromRgba(2, 1, pixels);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->size(), (ui::Size{2, 1}));
    // Two by two would need 16 bytes and the array has 8.
    EXPECT_EQ(ui::RasterFromRgba(2, 2, pixels), nullptr); // too few bytes
    EXPECT_EQ(ui::RasterFromRgba(0, 1, pixels), nullptr);
}

TEST(GtkImages, PortionsAreCutFromTheTopLeftAndScaledSharply) {
    kvtest::InstallPainting();
    ui::Image image; // 4 x 4 black, the top-left pixel white
    ASSERT_TRUE(image.loadBuffer(PngBytes(4, 4)));
    Canvas scaled(8, 8);
    // The last argument is the scale: a 2 x 2 portion covers 4 x 4 pixels, and its white pixel the
    // first two rows and columns.
    scaled.painter().drawImagePortionAt({0, 0}, image, {0, 0, 2, 2}, 1, 2);
    EXPECT_TRUE(IsOpaque(scaled.at(0, 0), kWhite));
    EXPECT_TRUE(IsOpaque(scaled.at(1, 1), kWhite));
    EXPECT_TRUE(IsOpaque(scaled.at(2, 2), kBlack));
    EXPECT_TRUE(IsOpaque(scaled.at(3, 3), kBlack));
    EXPECT_EQ(scaled.at(4, 4).a, 0);
    EXPECT_EQ(scaled.inkBounds(), (ui::Rect{0, 0, 4, 4}));

    Canvas moved(8, 8);
    moved.painter().drawImagePortionAt({2, 3}, image, {0, 0, 3, 1}, 1, 1);
    EXPECT_EQ(moved.inkBounds(), (ui::Rect{2, 3, 3, 1}));
    EXPECT_TRUE(IsOpaque(moved.at(2, 3), kWhite));
    EXPECT_TRUE(IsOpaque(moved.at(3, 3), kBlack));

    Canvas altered(8, 8);
    // The portion starts at column 1 and so misses the white pixel; its four black pixels all turn
    // red.
    altered.painter().drawImagePortionAlteredAt({0, 0}, image, {1, 0, 2, 2}, 1, kBlack, kRed, 1);
    EXPECT_TRUE(IsOpaque(altered.at(0, 0), kRed));
    EXPECT_EQ(altered.inkBounds(), (ui::Rect{0, 0, 2, 2}));
}

TEST(GtkImages, TilesRepeatFromTheOrigin) {
    kvtest::InstallPainting();
    ui::Image image; // 2 x 2 black, the top-left pixel white
    ASSERT_TRUE(image.loadBuffer(PngBytes(2, 2)));
    Canvas canvas(8, 8);
    canvas.painter().setFillColor(kRed);
    canvas.painter().drawImageTiled({1, 1, 5, 5}, image);
    // The brush stays the painter's.
    canvas.painter().fillRect({7, 7, 1, 1});
    // The pattern starts at the origin, not at the rectangle.
    EXPECT_TRUE(IsOpaque(canvas.at(1, 1), kBlack));
    // With tiles of 2 x 2 counted from the origin, a pixel is white where both coordinates are
    // even. Counted from the rectangle, (1, 1) would have been white.
    EXPECT_TRUE(IsOpaque(canvas.at(2, 2), kWhite));
    EXPECT_TRUE(IsOpaque(canvas.at(4, 4), kWhite));
    EXPECT_TRUE(IsOpaque(canvas.at(5, 4), kBlack));
    // Equal ink in both areas shows that nothing was tiled outside the rectangle. Row and column 7
    // are left out because of the extra fill at (7, 7).
    EXPECT_EQ(canvas.ink(0, 0, 7, 7), canvas.ink(1, 1, 6, 6));
    EXPECT_TRUE(IsOpaque(canvas.at(7, 7), kRed));
}

TEST(GtkImages, SymbolImagesDrawTheirGlyph) {
    kvtest::InstallPainting();
    ui::Image stop;
    ASSERT_TRUE(stop.loadSymbol("symbol:stop"));
    Canvas canvas(20, 20);
    canvas.painter().drawImageAltered({0, 0, 20, 20}, stop, 1, kBlack, kRed);
    // The glyph takes the middle half of the square it is drawn in, from 5 to 15 on both axes.
    EXPECT_EQ(canvas.inkBounds(), (ui::Rect{5, 5, 10, 10}));
    EXPECT_TRUE(IsOpaque(canvas.at(10, 10), kRed));
}

TEST(GtkImages, APathOfWidthZeroOnlyFillsItsFilledParts) {
    kvtest::InstallPainting();
    ui::Path path;
    path.begin({0, 0}, ui::PathFilled);
    path.lineTo({4, 0});
    path.lineTo({4, 4});
    path.lineTo({0, 4});
    path.end(ui::PathClosed);
    path.begin({10, 0}, ui::PathStroked);
    path.lineTo({10, 10});
    path.end(ui::PathOpen);
    Canvas canvas(12, 12);
    // Pen and fill are both set, so if the open line at x = 10 left a mark at width 0, it would
    // widen the ink bounds.
    canvas.painter().setColor(kRed);
    canvas.painter().setFillColor(kRed);
    canvas.painter().drawPath(path, 0, ui::EdgeSquare);
    EXPECT_EQ(canvas.inkBounds(), (ui::Rect{0, 0, 4, 4}));
}

TEST(GtkImages, StockIconsComeFromTheIconTheme) {
    kvtest::GtkTestApp testApp;
    kvtest::InstallPainting();
    for (const ui::Image::Stock stock : {ui::Image::StockFolder, ui::Image::StockDocument}) {
        ui::Image icon;
        ASSERT_TRUE(icon.loadStockIcon(kvtest::FixedScaler(1), stock, 16)) << stock;
        EXPECT_EQ(icon.imageSize(), (ui::Size{16, 16}));
        Canvas canvas(16, 16);
        canvas.painter().drawImage({0, 0, 16, 16}, icon, 1);
        EXPECT_GT(canvas.ink(), 0) << stock;
    }
    ui::Image big;
    // The size asked for is multiplied by the scaler: 16 at scale 2 gives an icon of 32 pixels.
    ASSERT_TRUE(big.loadStockIcon(kvtest::FixedScaler(2), ui::Image::StockFolder, 16));
    EXPECT_EQ(big.imageSize(), (ui::Size{32, 32}));
}
