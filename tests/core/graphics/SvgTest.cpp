/*
 * Loads small SVG texts into an SVG_Document and inspects the bitmaps it hands to its callback.
 * The fixture records each bitmap in order, so the length of that list tells whether a call
 * rendered anew, and the pixels tell what was drawn. Loading renders once at the document's own
 * size; render() then asks for twice the rectangle's size in pixels, but no less than the own
 * size, and returns where the image belongs inside the rectangle.
 */
#include "core/graphics/Svg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// The result only points into text, which must outlive it; the string literals used here do. Its
// length leaves out the terminating zero, so a reader can't rely on finding one.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Left half opaque red, right half blue at half opacity.
constexpr std::string_view TwoHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">)"
    R"(<rect x="0" y="0" width="2" height="2" fill="#ff0000"/>)"
    R"(<rect x="2" y="0" width="2" height="2" fill="#0000ff" fill-opacity="0.5"/></svg>)";

// One plain square with an own size of 32, for the tests that care about sizes and render counts
// rather than pixels.
constexpr std::string_view Square32 =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
    R"(<rect width="32" height="32" fill="#00ff00"/></svg>)";

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    std::array<int, 4> at(int x, int y) const {
        // Rows follow each other without padding, four bytes to a pixel: in a bitmap 4 wide, pixel
        // (2, 1) starts at (1 * 4 + 2) * 4 = 24. Nothing checks the range, so tests assert the
        // bitmap's size or count first.
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

class SvgDocument : public ::testing::Test {
protected:
    // Declared before doc because the callback of doc writes to it: members are built in this
    // order and destroyed in reverse, so the list exists for as long as doc does.
    std::vector<Bitmap> renderings;
    SVG_Document doc{[this](int w, int h, std::span<const uint8_t> px) {
        // The span is only a view, so the pixels are copied to stay readable after the callback
        // returns.
        renderings.push_back({w, h, {px.begin(), px.end()}});
    }};
};

// Allows each channel to be off by one, because half opacity is 127.5 and may land on either
// neighbour.
void ExpectPixelNear(const Bitmap& b, int x, int y, std::array<int, 4> want) {
    const std::array<int, 4> got = b.at(x, y);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 1)
            << "pixel " << x << "," << y << " channel " << c;
}

} // namespace

TEST(SvgDetection, FindsTheLowerCaseTagAnywhereInTheData) {
    EXPECT_TRUE(SVG_Document::isSVG(Bytes("<?xml version=\"1.0\"?>\n<svg width=\"1\"/>")));
    EXPECT_TRUE(SVG_Document::isSVG(Bytes("<svg")));
    EXPECT_FALSE(SVG_Document::isSVG(Bytes("<?xml version=\"1.0\"?><SVG/>")));
    EXPECT_FALSE(SVG_Document::isSVG(Bytes("<sv")));
    EXPECT_FALSE(SVG_Document::isSVG({}));
}

TEST_F(SvgDocument, LoadingRendersOnceAtTheOwnSizeAsStraightRgba) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(TwoHalves)));
    EXPECT_FALSE(doc.isNull());
    ASSERT_EQ(renderings.size(), 1u);
    const Bitmap& b = renderings[0];
    ASSERT_EQ(b.width, 4);
    ASSERT_EQ(b.height, 2);
    ASSERT_EQ(b.pixels.size(), 4u * 2u * 4u);
    ExpectPixelNear(b, 0, 0, {255, 0, 0, 255});
    ExpectPixelNear(b, 1, 1, {255, 0, 0, 255});
    // Not premultiplied: the colour stays full blue at half alpha.
    ExpectPixelNear(b, 3, 0, {0, 0, 255, 128});
    ExpectPixelNear(b, 2, 1, {0, 0, 255, 128});
}

TEST_F(SvgDocument, UndrawnAreasAreTransparent) {
    ASSERT_TRUE(
        doc.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" )"
                             R"(height="4"><rect width="1" height="1" fill="red"/></svg>)")));
    ASSERT_EQ(renderings.size(), 1u);
    ExpectPixelNear(renderings[0], 0, 0, {255, 0, 0, 255});
    ExpectPixelNear(renderings[0], 3, 3, {0, 0, 0, 0});
}

TEST_F(SvgDocument, ADocumentWithoutWidthAndHeightTakesItsShapeFromTheViewBox) {
    ASSERT_TRUE(
        doc.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                             R"(viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)")));
    ASSERT_EQ(renderings.size(), 1u);
    EXPECT_EQ(renderings[0].width, 10);
    EXPECT_EQ(renderings[0].height, 20);
    // The far corner pixel is covered, which shows that the drawing fills the whole 10 x 20
    // bitmap; a shape without a fill is black in SVG.
    ExpectPixelNear(renderings[0], 9, 19, {0, 0, 0, 255});
}

TEST_F(SvgDocument, RenderingForALargerRectangleScalesTheWholeImage) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(TwoHalves)));
    const ui::Rect placed = doc.render({0, 0, 8, 4});
    // The first entry is the rendering made by loading, so the one made by render() is at index 1.
    ASSERT_EQ(renderings.size(), 2u);
    const Bitmap& b = renderings[1];
    ASSERT_EQ(b.width, 16);
    ASSERT_EQ(b.height, 8);
    ExpectPixelNear(b, 7, 7, {255, 0, 0, 255});
    // The colours met at x = 2 in a width of 4, so at 16 wide they meet at x = 8.
    ExpectPixelNear(b, 8, 0, {0, 0, 255, 128});
    EXPECT_EQ(placed, (ui::Rect{0, 0, 8, 4}));
}

TEST_F(SvgDocument, RenderingTwiceAtOneSizeCallsBackOnce) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    doc.render({0, 0, 16, 16}); // twice 16 is the own size: nothing new
    EXPECT_EQ(renderings.size(), 1u);
    doc.render({0, 0, 40, 40});
    doc.render({0, 0, 40, 40});
    EXPECT_EQ(renderings.size(), 2u);
}

TEST_F(SvgDocument, RenderFitsTheImageCentredInTheRectangle) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    // Scale 3.125: 100 x 100 pixels, shown as 50 x 50 moved right by 25.
    EXPECT_EQ(doc.render({10, 20, 100, 50}), (ui::Rect{35, 20, 50, 50}));
    ASSERT_EQ(renderings.size(), 2u);
    EXPECT_EQ(renderings[1].width, 100);
    EXPECT_EQ(renderings[1].height, 100);
}

TEST_F(SvgDocument, RenderNeverGoesBelowTheOwnSize) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    // Twice 8 is 16 pixels, below the own 32, so the 32 x 32 bitmap stays in use and is merely
    // shown smaller.
    EXPECT_EQ(doc.render({3, 4, 8, 8}), (ui::Rect{3, 4, 8, 8}));
    EXPECT_EQ(renderings.size(), 1u); // 32 x 32 again: no new rendering
}

TEST_F(SvgDocument, UnloadEmptiesAndTheSameDataRendersAgainOnReload) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    doc.unload();
    EXPECT_TRUE(doc.isNull());
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    // Unloading also has to forget the last rendered size; otherwise the reload would count as a
    // repeat and call nothing back.
    EXPECT_EQ(renderings.size(), 2u);
}

TEST_F(SvgDocument, UnparsableDataLeavesAnEmptyDocumentAndNoRendering) {
    // A good document comes first, so the checks below also prove that a failed load clears what
    // was there before.
    ASSERT_TRUE(doc.loadBuffer(Bytes(Square32)));
    for (std::string_view bad : {"", "<svg", "not xml at all", "<svg><rect></svg>"}) {
        EXPECT_FALSE(doc.loadBuffer(Bytes(bad))) << bad;
        EXPECT_TRUE(doc.isNull()) << bad;
    }
    EXPECT_EQ(renderings.size(), 1u);
}

TEST_F(SvgDocument, ADocumentWithNoSizeAtAllRendersNothing) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)")));
    // The load succeeds, but with no size there is nothing to fit, and the rectangle comes back
    // unchanged.
    EXPECT_EQ(doc.render({1, 2, 30, 40}), (ui::Rect{1, 2, 30, 40}));
    EXPECT_TRUE(renderings.empty());
}

TEST_F(SvgDocument, LoadsAFileAndFailsOnAMissingOne) {
    const std::string path = ::testing::TempDir() + "/kv_svg_test.svg";
    // The stream is a temporary that is flushed and closed at the end of this statement, before
    // loadFile opens the path.
    std::ofstream(path, std::ios::binary) << TwoHalves;
    EXPECT_TRUE(doc.loadFile(path));
    EXPECT_EQ(renderings.size(), 1u);
    std::remove(path.c_str());
    EXPECT_FALSE(doc.loadFile(path));
    EXPECT_TRUE(doc.isNull());
}

TEST_F(SvgDocument, AHugeDeclaredSizeRendersScaledDownWithItsAspect) {
    ASSERT_TRUE(doc.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000")"
                                     R"( height="50000" viewBox="0 0 2 1">)"
                                     R"(<rect width="1" height="1" fill="#ff0000"/></svg>)")));
    ASSERT_EQ(renderings.size(), 1u);
    // The longer side is capped at 4096, a scale of 0.04096, which turns 50000 into 2048. The red
    // half then ends at x = 2048, between the two pixels checked below.
    EXPECT_EQ(renderings[0].width, 4096);
    EXPECT_EQ(renderings[0].height, 2048);
    ExpectPixelNear(renderings[0], 100, 100, {255, 0, 0, 255});
    ExpectPixelNear(renderings[0], 4000, 100, {0, 0, 0, 0});
    // Drawing it anywhere keeps the cap; the image still fills its rectangle's width.
    EXPECT_EQ(doc.render({0, 0, 80000, 80000}), (ui::Rect{0, 20000, 80000, 40000}));
    EXPECT_EQ(renderings.size(), 1u);
    // A needle of a document shrinks to nothing and renders nothing.
    ASSERT_TRUE(doc.loadBuffer(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9")"
                                     R"( height="1"/>)")));
    // Bringing 1e9 down to 4096 leaves the height of 1 far below one pixel, so the load succeeds
    // without a callback.
    EXPECT_EQ(renderings.size(), 1u);
}
