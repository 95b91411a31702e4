/*
 * Checks how images are loaded, cached and drawn. ScopedFakePainting takes the place of the
 * platform's decoder: it reads text such as "image 16x8" as a bitmap of that size and counts its
 * calls, so the tests that load pixels declare it first. What a RecordingPainter receives depends
 * on the kind of image: bitmaps and SVG documents arrive as raster calls, symbols as fills or
 * through a drawer, and on-demand images by running their function. Image tones are not part of
 * the recorded text and are checked on the calls.
 */
#include "support/TestApp.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/ImageCache.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

using kvtest::RecordingPainter;
using Lines = std::vector<std::string>;

namespace {

// Copies the characters without a terminating zero, so the buffer is exactly as long as the text.
Buffer Bytes(std::string_view text) {
    Buffer b;
    for (const char c : text)
        b.push_back(uint8_t(c));
    return b;
}

// Builds a bitmap from text the fake decoder understands: Raster(16, 8) loads "image 16x8". A
// failed load is reported, but the image is still returned.
ui::Image Raster(int w, int h) {
    ui::Image image;
    EXPECT_TRUE(image.loadBuffer(Bytes("image " + std::to_string(w) + "x" + std::to_string(h))));
    return image;
}

} // namespace

TEST(Image, LoadsReplaceWhatWasThereAndReportSizes) {
    kvtest::ScopedFakePainting painting;
    ui::Image image = Raster(16, 8);
    EXPECT_EQ(image.imageSize(), (ui::Size{16, 8}));
    EXPECT_FALSE(image.loadBuffer(Bytes("not an image")));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.imageSize(), (ui::Size{0, 0}));
    // The name after the colon may be empty. A symbol reports 32767 x 32767 as its size.
    EXPECT_TRUE(image.loadSymbol("symbol:"));
    EXPECT_EQ(image.imageSize(), (ui::Size{32767, 32767}));
    // A wrong prefix is refused and the image keeps its content, whereas a failed loadBuffer or
    // loadResource empties it.
    EXPECT_FALSE(image.loadSymbol("symbo:x")); // unchanged
    EXPECT_TRUE(image.isSymbol());
    EXPECT_TRUE(image.loadResource("symbol:check"));
    EXPECT_EQ(image.symbolName(), "symbol:check");
    // "symbol" without the colon is a resource file name, and there is none.
    EXPECT_FALSE(image.loadResource("symbol"));
    EXPECT_TRUE(image.isEmpty());
}

TEST(Image, DrawingRastersSymbolsAndEmptyImages) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    const ui::Image raster = Raster(16, 16);
    p.drawImage({1, 2, 32, 32}, raster, 0.5f);
    p.drawImageGrayscale({1, 2, 32, 32}, raster, 1);
    p.drawImageAltered({1, 2, 32, 32}, raster, 1, Color::fromRgb(0, 0, 0),
                       Color::fromRgb(255, 0, 0));
    p.drawImageAltered({1, 2, 32, 32}, raster, 1, Color::fromRgb(0, 0, 0, 254),
                       Color::fromRgb(255, 0, 0));
    // This zero-width rectangle and the empty image below record nothing, so the seven calls on
    // bitmaps and empty images give five lines.
    p.drawImage({0, 0, 0, 10}, raster, 1);
    p.drawImage({0, 0, 10, 10}, ui::Image(), 1);
    // The last argument scales the image's own size: 16 x 1.5 = 24.
    p.drawImageAt({3, 4}, raster, 1, 1.5f);
    EXPECT_EQ(rec.described(),
              (Lines{"raster 1 2 32 32 0.5", "raster 1 2 32 32 1", "raster 1 2 32 32 1",
                     "raster 1 2 32 32 1", "raster 3 4 24 24 1"}));
    // The first four lines differ at most in opacity, so the tone is what tells the plain, grey
    // and recoloured drawings apart.
    EXPECT_EQ(rec.calls()[0].tone.kind, ui::ImageTone::Plain);
    EXPECT_EQ(rec.calls()[1].tone.kind, ui::ImageTone::Grayscale);
    EXPECT_EQ(rec.calls()[2].tone.kind, ui::ImageTone::Altered);
    EXPECT_EQ(rec.calls()[2].tone.to, Color::fromRgb(255, 0, 0));
    EXPECT_EQ(rec.calls()[3].tone.kind,
              ui::ImageTone::Plain); // a translucent "from" changes nothing

    ui::Image symbol;
    symbol.loadSymbol("symbol:x");
    // A drawer set on a symbol image draws in its place.
    std::vector<std::pair<float, std::optional<Color>>> drawn;
    symbol.setDrawer([&](ui::Painter&, ui::Rect, float opacity, std::optional<Color> colour) {
        drawn.emplace_back(opacity, colour);
    });
    p.drawImage({0, 0, 10, 10}, symbol, 0.25f);
    p.drawImageGrayscale({0, 0, 10, 10}, symbol, 1);
    p.drawImageAltered({0, 0, 10, 10}, symbol, 1, Color(), Color::fromRgb(1, 2, 3));
    ASSERT_EQ(drawn.size(), 3u);
    // The drawer gets the opacity each time, but a colour only from drawImageAltered. A greyscale
    // drawing looks to it like a plain one.
    EXPECT_EQ(drawn[0], std::make_pair(0.25f, std::optional<Color>()));
    EXPECT_EQ(drawn[1], std::make_pair(1.0f, std::optional<Color>()));
    EXPECT_EQ(drawn[2], std::make_pair(1.0f, std::optional<Color>(Color::fromRgb(1, 2, 3))));
}

TEST(Image, OnDemandImagesDrawTheirFunctionInTheirOwnCoordinates) {
    RecordingPainter rec;
    ui::Image image = Mac_DrawOnImage(
        {30, 20},
        [](ui::Painter& p, ui::Rect r) {
            p.setColor(Color::fromRgb(0, 0, 0));
            p.drawRect(r, 1);
        },
        Color::fromRgb(255, 255, 255));
    EXPECT_EQ(image.imageSize(), (ui::Size{30, 20}));
    // The function runs now, at drawing time. The painter is clipped and moved to (5, 6) first, so
    // the function sees a rectangle that starts at 0, and the background is filled before it
    // draws. The restore at the end takes back both the clip and the move.
    rec.painter().drawImage({5, 6, 30, 20}, image, 1);
    EXPECT_EQ(rec.described(),
              (Lines{"save", "clip 5 6 30 20", "translate 5 6", "fill rect 0 0 30 20",
                     "stroke rect 0 0 30 20 w=1 square", "restore"}));
}

TEST(Image, ToolImagesFitTheirRectangleByScaleAndSize) {
    kvtest::ScopedFakePainting painting;
    struct Case {
        int size;
        float scale;
        ui::Rect rect;
        std::string drawn;
    };
    // The image is centred: (30 - 16) / 2 = 7 and (24 - 16) / 2 = 4. Odd remainders are cut, so a
    // width of 19 starts at 5. The 32-pixel image is fitted to the shorter side, 24, and the
    // 16-pixel one grows only to 19 at scale 1.5 and 20 at 2.5.
    for (const Case& c : {Case{16, 1.09f, {0, 0, 30, 24}, "raster 7 4 16 16 1"},
                          Case{16, 1.5f, {0, 0, 30, 24}, "raster 5 2 19 19 1"},
                          Case{32, 1.09f, {0, 0, 30, 24}, "raster 3 0 24 24 1"},
                          Case{32, 2.5f, {0, 0, 30, 24}, "raster 3 0 24 24 1"},
                          // A small icon larger than the square is limited to it.
                          Case{16, 1.09f, {0.4f, 0.4f, 12, 10.2f}, "raster 0 0 11 11 1"},
                          Case{16, 2.5f, {0.5f, 0.5f, 30.2f, 24.2f}, "raster 5 2 20 20 1"}}) {
        RecordingPainter rec(c.scale);
        ui::DrawToolImage(rec.painter(), c.rect, Raster(c.size, c.size), true, std::nullopt);
        EXPECT_EQ(rec.described(), Lines{c.drawn}) << c.size << " at " << c.scale;
    }
}

TEST(Image, DisabledToolImagesAreFaintAndGrey) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec(1.09f);
    const ui::Image icon = Raster(16, 16);
    const Color black = Color::fromRgb(0, 0, 0);
    const Color red = Color::fromRgb(200, 0, 0, 200);
    ui::DrawToolImage(rec.painter(), {0, 0, 16, 16}, icon, false, std::nullopt);
    ui::DrawToolImage(rec.painter(), {0, 0, 16, 16}, icon, true, std::pair{black, red});
    // A disabled image with a colour pair is still recoloured, but towards the grey of the target
    // colour. The target's alpha of 200 stays, and the faintness comes from the separate opacity
    // of 0.25.
    ui::DrawToolImage(rec.painter(), {0, 0, 16, 16}, icon, false, std::pair{black, red});
    ASSERT_EQ(rec.calls().size(), 3u);
    EXPECT_EQ(rec.calls()[0].describe(), "raster 0 0 16 16 0.25");
    EXPECT_EQ(rec.calls()[0].tone.kind, ui::ImageTone::Grayscale);
    EXPECT_EQ(rec.calls()[1].tone.to, red);
    const int grey = Color::grayscale(200, 0, 0);
    EXPECT_EQ(rec.calls()[2].describe(), "raster 0 0 16 16 0.25");
    EXPECT_EQ(rec.calls()[2].tone.to, Color::fromRgb(grey, grey, grey, 200));
}

TEST(Image, ASymbolImageFillsTheWholePixelizedRectangle) {
    RecordingPainter rec(1.09f);
    ui::Image symbol;
    symbol.loadSymbol("symbol:x");
    ui::Rect seen;
    // Records the rectangle in place of drawing, since a drawer on a symbol replaces the glyph.
    symbol.setDrawer([&](ui::Painter&, ui::Rect r, float, std::optional<Color>) { seen = r; });
    ui::DrawToolImage(rec.painter(), {0.5f, 0.5f, 30, 20.2f}, symbol, true, std::nullopt);
    // The symbol is not fitted to a square as bitmaps are. The far edges, 0.5 + 30 = 30.5 and 0.5
    // + 20.2 = 20.7, become 31 and 21, and the near ones become 0.
    EXPECT_EQ(seen, (ui::Rect{0, 0, 31, 21}));
}

TEST(ImageCache, LoadsEachNameOnceAndKeepsFailures) {
    kvtest::ScopedFakePainting painting;
    // The cache outlives a single test, so it is emptied before the decodes are counted and again
    // at the end.
    ClearImageCache();
    // A resource that exists but is no image: decoded once, kept empty.
    ui::Image* first = CacheImage("data_KV.ini");
    ui::Image* again = CacheImage("data_KV.ini");
    EXPECT_EQ(first, again);
    EXPECT_TRUE(first->isEmpty());
    // Two requests cost one decode: the failure is remembered as an empty image and not tried
    // again.
    EXPECT_EQ(painting.platform().decodeCalls, 1);
    ui::Image* missing = CacheImage("no-such-image.png");
    EXPECT_EQ(missing, CacheImage("no-such-image.png"));
    EXPECT_TRUE(missing->isEmpty());
    // The icon functions return the cache's own entry, the same pointer as asking for the file by
    // name.
    EXPECT_EQ(CountryIcon("de"), CacheImage("de.png"));
    EXPECT_EQ(OSIcon("mac"), CacheImage("mac5.png"));
    EXPECT_TRUE(CacheImage("symbol:check")->isSymbol());
    ClearImageCache();
}

TEST(ImageCache, ImageFormatsListsTheOfferedExtensions) {
    // The order counts in this comparison. "svg" is not in the list, although loadFile accepts
    // such files.
    EXPECT_EQ(ImageFormats(), (std::vector<std::string>{"jpg", "jpeg", "png", "bmp", "webp", "gif",
                                                        "tif", "tiff", "ico", "icns"}));
}

TEST(Image, DrawingAnImageLeavesThePaintersColoursAlone) {
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    p.setColor(Color::fromRgb(1, 2, 3));
    ui::Image image = Mac_DrawOnImage(
        {4, 4}, [](ui::Painter& q, ui::Rect) { q.setColor(Color::fromRgb(9, 9, 9)); },
        std::nullopt);
    p.drawImage({0, 0, 4, 4}, image, 1);
    // The image's function set the pen to (9, 9, 9); the caller's colour must be back once the
    // image is drawn.
    EXPECT_EQ(p.pen(), ui::Brush(ui::ColorBrush{Color::fromRgb(1, 2, 3)}));
}

namespace {

// A square SVG document of the side, filled red.
Buffer SvgSquare(int side) {
    const std::string s = std::to_string(side);
    return Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + s + R"(" height=")" + s +
                 R"("><rect width="100%" height="100%" fill="#f00"/></svg>)");
}

// Gives access to the pixels the fake platform was handed. The image must hold a raster, because
// raster() is dereferenced, and a raster of another type makes the cast throw std::bad_cast.
const kvtest::FakeRaster& FakeOf(const ui::Image& image) {
    return dynamic_cast<const kvtest::FakeRaster&>(*image.raster());
}

} // namespace

TEST(Image, SymbolImagesDrawTheirGlyphInsetByAQuarter) {
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    const Color pen = Color::fromRgb(1, 2, 3);
    p.setColor(pen);
    ui::Image stop;
    ASSERT_TRUE(stop.loadResource("symbol:stop"));
    // 22 x 30: a quarter of 22 is 5 (rounded down) on every side, the glyph square in the rest.
    p.drawImage({0, 0, 22, 30}, stop, 0.5f);
    // The side is 22 - 2 x 5 = 12, and (30 - 12) / 2 = 9 centres it vertically.
    EXPECT_EQ(rec.described(), Lines{"fill rect 5 9 12 12"});
    // The system text colour by default, its alpha times the opacity.
    Color text = testApp.app().systemColors().textColor();
    // Opacity 0.5 of a full alpha of 255 is 127.5, rounded to 128. The painter's own pen, set
    // above, plays no part in this colour.
    text.setAlpha(128);
    EXPECT_EQ(rec.calls()[0].paint, ui::Brush(ui::ColorBrush{text}));
    // The image's draw colour, then the painter's colour, come first.
    const Color drawColour = Color::fromRgb(0, 200, 0);
    stop.setDrawColor([drawColour] { return drawColour; });
    p.drawImage({0, 0, 22, 30}, stop, 1);
    EXPECT_EQ(rec.calls()[1].paint, ui::Brush(ui::ColorBrush{drawColour}));
    // The colour passed to this call wins over the image's draw colour.
    p.drawImageAltered({0, 0, 22, 30}, stop, 1, Color(), Color::fromRgb(9, 9, 9));
    EXPECT_EQ(rec.calls()[2].paint, ui::Brush(ui::ColorBrush{Color::fromRgb(9, 9, 9)}));
    // Greyscale does not turn a symbol grey: the draw colour is used unchanged.
    p.drawImageGrayscale({0, 0, 22, 30}, stop, 1);
    EXPECT_EQ(rec.calls()[3].paint, ui::Brush(ui::ColorBrush{drawColour}));
    // The painter's own colours stay.
    EXPECT_EQ(p.pen(), ui::Brush(ui::ColorBrush{pen}));
    EXPECT_TRUE(ui::IsNoBrush(p.brush()));
    // The draw colour survives loads.
    stop.loadSymbol("symbol:dash");
    EXPECT_TRUE(bool(stop.drawColor()));
}

TEST(Image, SvgImagesRenderAtTwiceTheSizeTheyAreDrawnAt) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec;
    ui::Image small;
    ASSERT_TRUE(small.loadBuffer(SvgSquare(16)));
    EXPECT_TRUE(small.isSvg());
    EXPECT_EQ(small.imageSize(), (ui::Size{16, 16}));
    rec.painter().drawImage({0, 0, 16, 16}, small, 1);
    // Drawing replaced the pixels with a rendering of 2 x 16 = 32, and imageSize() now reports
    // that. The raster is still drawn into 16 x 16.
    EXPECT_EQ(small.imageSize(), (ui::Size{32, 32}));
    EXPECT_EQ(rec.described(), Lines{"raster 0 0 16 16 1"});
    // The pixels reach the platform as straight RGBA.
    const std::vector<uint8_t>& rgba = FakeOf(small).rgba();
    // Four bytes per pixel. Must hold before the first pixel is read below.
    ASSERT_EQ(rgba.size(), 32u * 32u * 4u);
    EXPECT_EQ((std::vector<uint8_t>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // Drawn again at the same size: no new rendering.
    const int renderings = painting.platform().rgbaCalls;
    rec.painter().drawImage({5, 5, 16, 16}, small, 1);
    EXPECT_EQ(painting.platform().rgbaCalls, renderings);
    // A larger document drawn small keeps its own size; the raster is fitted and centred.
    ui::Image big;
    ASSERT_TRUE(big.loadBuffer(SvgSquare(64)));
    rec.clear();
    rec.painter().drawImage({0, 0, 16, 24}, big, 1);
    // 2 x 16 = 32 is less than 64, so the larger pixels stay. Drawn as a square of 16, the image
    // starts at (24 - 16) / 2 = 4.
    EXPECT_EQ(big.imageSize(), (ui::Size{64, 64}));
    EXPECT_EQ(rec.described(), Lines{"raster 0 4 16 16 1"});
}

TEST(Image, AnSvgThatDeclaresAHugeSizeIsRenderedCapped) {
    kvtest::ScopedFakePainting painting;
    ui::Image huge;
    ASSERT_TRUE(huge.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="90000")"
                                      R"( height="30000"><rect width="5" height="5"/></svg>)")));
    // The longer side is limited to 4096 and the other follows in proportion: 30000 x 4096 / 90000
    // = 1365.3, cut to 1365.
    EXPECT_EQ(huge.imageSize(), (ui::Size{4096, 1365}));
    RecordingPainter rec;
    // Twice this size is far above the limit, but the image is already at the limit, so the count
    // below stays at one rendering.
    rec.painter().drawImage({0, 0, 60000, 60000}, huge, 1);
    EXPECT_EQ(huge.imageSize(), (ui::Size{4096, 1365}));
    EXPECT_EQ(painting.platform().rgbaCalls, 1);
}

TEST(Image, AMovedSvgImageStillRendersIntoItself) {
    kvtest::ScopedFakePainting painting;
    ui::Image first;
    ASSERT_TRUE(first.loadBuffer(SvgSquare(8)));
    ui::Image moved = std::move(first);
    RecordingPainter rec;
    rec.painter().drawImage({0, 0, 40, 40}, moved, 1);
    // 2 x 40 = 80, so the new rendering landed in the object that was drawn, although the document
    // was loaded into another one.
    EXPECT_EQ(moved.imageSize(), (ui::Size{80, 80}));
    // What was moved from is empty.
    EXPECT_TRUE(first.isEmpty());
    // Drawing the emptied image is allowed and records nothing, so the count stays at 1.
    rec.painter().drawImage({0, 0, 40, 40}, first, 1);
    EXPECT_EQ(rec.calls().size(), 1u);
}

TEST(Image, BytesThatAreNoImageLeaveItEmpty) {
    kvtest::ScopedFakePainting painting;
    for (const char* bytes : {"", "not an image", "<svg", "<svg><rect></svg>", "image 0x4"}) {
        // Starts from a loaded image, so the checks show that a failed load also drops the old
        // content. Among the inputs are a cut-off tag, a wrongly closed element and a bitmap of
        // zero width.
        ui::Image image = Raster(2, 2);
        EXPECT_FALSE(image.loadBuffer(Bytes(bytes))) << bytes;
        EXPECT_TRUE(image.isEmpty()) << bytes;
        EXPECT_EQ(image.imageSize(), (ui::Size{0, 0})) << bytes;
    }
}

TEST(Image, FilesLoadByTheirExtension) {
    kvtest::ScopedFakePainting painting;
    kvtest::TempDir dir;
    // Writes a file into the temporary directory and returns its path for loadFile. A failed write
    // is reported here.
    const auto write = [&dir](const std::string& name, const Buffer& bytes) {
        const std::string path = dir.path() + "/" + name;
        EXPECT_TRUE(bytes.toFile(path));
        return path;
    };
    ui::Image image;
    EXPECT_TRUE(image.loadFile(write("a.png", Bytes("image 5x6"))));
    EXPECT_EQ(image.imageSize(), (ui::Size{5, 6}));
    // The extension is compared without regard to case.
    EXPECT_TRUE(image.loadFile(write("b.SVG", SvgSquare(7))));
    EXPECT_TRUE(image.isSvg());
    // Only the extension makes a file SVG.
    EXPECT_FALSE(image.loadFile(write("c.png", SvgSquare(7))));
    // The rule works the other way too: bitmap bytes under an .svg name are refused.
    EXPECT_FALSE(image.loadFile(write("d.svg", Bytes("image 5x6"))));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_FALSE(image.loadFile(dir.path() + "/missing.png"));
    // A directory is refused with false, like the missing file above.
    EXPECT_FALSE(image.loadFile(dir.path()));
    EXPECT_FALSE(image.loadResourceIcon(kvtest::FixedScaler(1), "no-such-icon.icns", 32));
}

TEST(Image, StockIconsComeFromThePlatformAtTheScale) {
    kvtest::ScopedFakePainting painting;
    ui::Image icon;
    EXPECT_TRUE(icon.loadStockIcon(kvtest::FixedScaler(1.5f), ui::Image::StockFolder, 16));
    // The size asked for is multiplied by the scale: 16 x 1.5 = 24 pixels.
    EXPECT_EQ(icon.imageSize(), (ui::Size{24, 24}));
    EXPECT_TRUE(icon.loadStockIcon(kvtest::FixedScaler(1), ui::Image::StockDocument, 16));
    EXPECT_EQ(icon.imageSize(), (ui::Size{16, 16}));
    // There is no icon for this value, so the load fails and the document icon loaded before is
    // gone.
    EXPECT_FALSE(icon.loadStockIcon(kvtest::FixedScaler(1), ui::Image::Stock(2), 16));
    EXPECT_TRUE(icon.isEmpty());
}

TEST(Image, PortionsAndTilesDrawOnlyRasters) {
    kvtest::ScopedFakePainting painting;
    RecordingPainter rec;
    ui::Painter& p = rec.painter();
    const ui::Image raster = Raster(32, 32);
    p.drawImagePortionAt({3, 4}, raster, {8, 0, 8, 16}, 0.5f, 2);
    p.drawImagePortionAlteredAt({3, 4}, raster, {8, 0, 8, 16}, 1, Color(),
                                Color::fromRgb(255, 0, 0), 1.5f);
    // As with whole images, a "from" colour that is not fully opaque leaves the tone plain.
    p.drawImagePortionAlteredAt({3, 4}, raster, {8, 0, 8, 16}, 1, Color::fromRgb(0, 0, 0, 254),
                                Color::fromRgb(255, 0, 0), 1);
    // A portion without width draws nothing.
    p.drawImagePortionAt({3, 4}, raster, {8, 0, 0, 16}, 1, 1);
    const Color brushBefore = Color::fromRgb(4, 5, 6);
    p.setFillColor(brushBefore);
    p.drawImageTiled({0, 0, 100, 50}, raster);
    p.drawImageTiled({0, 0, 0, 50}, raster);
    ui::Image symbol;
    symbol.loadSymbol("symbol:stop");
    // A symbol has no pixels to cut or repeat, so neither this call nor the tiling below is
    // recorded. Of the eight drawing calls, four leave a line.
    p.drawImagePortionAt({0, 0}, symbol, {0, 0, 8, 8}, 1, 1);
    p.drawImageTiled({0, 0, 100, 50}, symbol);
    EXPECT_EQ(rec.described(),
              (Lines{"rasterPortion 3 4 8 0 8 16 0.5 2", "rasterPortion 3 4 8 0 8 16 1 1.5",
                     "rasterPortion 3 4 8 0 8 16 1 1", "rasterTiled 0 0 100 50"}));
    EXPECT_EQ(rec.calls()[0].tone.kind, ui::ImageTone::Plain);
    EXPECT_EQ(rec.calls()[1].tone.kind, ui::ImageTone::Altered);
    EXPECT_EQ(rec.calls()[1].tone.to, Color::fromRgb(255, 0, 0));
    EXPECT_EQ(rec.calls()[2].tone.kind, ui::ImageTone::Plain);
    // Tiling must leave the fill colour as the caller set it.
    EXPECT_EQ(p.brush(), ui::Brush(ui::ColorBrush{brushBefore}));
}
