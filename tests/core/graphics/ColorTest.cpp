/*
 * Checks the packed layout, rounding and channel arithmetic of Color against numbers worked out by
 * hand. Colours are built mainly with fromRgb, which takes alpha last, and are often compared
 * whole, so that a wrong alpha fails too. The tests share no state and can run in any order.
 */
#include "core/graphics/Color.h"

#include <gtest/gtest.h>

namespace {

void ExpectRgb(Color c, int r, int g, int b) {
    EXPECT_EQ(c.red(), r);
    EXPECT_EQ(c.green(), g);
    EXPECT_EQ(c.blue(), b);
}

} // namespace

TEST(Color, StoresAlphaRedGreenBlueAsOneLittleEndianWord) {
    const Color c = Color::fromRgb(0x11, 0x22, 0x33, 0x44);
    // Alpha is the lowest byte, followed by red, green and blue, so 0x44 stands last in the hex
    // number but first in little-endian memory.
    EXPECT_EQ(c.value(), 0x33221144u);
    EXPECT_EQ(Color::fromValue(0x33221144u), c);
    EXPECT_EQ(Color().value(), 0x000000FFu); // opaque black
}

TEST(Color, FloatConstructorRoundsHalfAwayFromZeroAndKeepsLowBits) {
    ExpectRgb(Color(0.5f, 1.0f, 0.0f), 128, 255, 0);
    // 1.2 * 255 is 306, which isn't clamped to 255: its low eight bits give 50.
    EXPECT_EQ(Color(0, 0, 0, 1.2f).alpha(), 306 & 0xFF);
    EXPECT_FLOAT_EQ(Color::fromRgb(51, 0, 0).redf(), 0.2f);
}

TEST(Color, HtmlFormRoundTripsAndIgnoresAlpha) {
    const Color c = Color::fromRgb(255, 128, 0, 10);
    EXPECT_EQ(c.toHtml(), "#FF8000");
    EXPECT_EQ(Color::fromHtml("#FF8000"), Color::fromRgb(255, 128, 0, 255));
    EXPECT_EQ(Color::fromHtml("#ff8000"), Color::fromRgb(255, 128, 0, 255));
    EXPECT_EQ(c.dump(), "Color(255,128,0,10)");
}

TEST(Color, FromHtmlGivesOpaqueBlackWithoutANumber) {
    for (const char* text : {"", "#", "#zz", "#FFFFFFFFFF"})
        EXPECT_EQ(Color::fromHtml(text), Color::fromRgb(0, 0, 0, 255)) << text;
    // Parsing stops at the x, and the digits read so far count from the low end, so 0x12 lands in
    // blue.
    EXPECT_EQ(Color::fromHtml("#12x"), Color::fromRgb(0, 0, 0x12));
}

TEST(Color, GrayscaleWeightsTheChannels) {
    EXPECT_EQ(Color::grayscale(255, 255, 255), 255);
    // Fits the usual luma weights: 255 * 0.114 is 29.07 for blue, and 255 * 0.299 is 76.2 for red.
    EXPECT_EQ(Color::grayscale(0, 0, 255), 29);
    EXPECT_EQ(Color::grayscale(255, 0, 0), 76);
}

TEST(Color, SaturatedWithZeroGivesTheGreyAndKeepsAlpha) {
    const Color grey = Color::fromRgb(255, 0, 0, 99).saturated(0);
    EXPECT_EQ(grey, Color::fromRgb(76, 76, 76, 99));
    EXPECT_EQ(Color::fromRgb(255, 0, 0, 99).saturated(1), Color::fromRgb(255, 0, 0, 99));
}

TEST(Color, BrighterDarkensUpToOneAndRaisesValueAbove) {
    const Color c = Color::fromRgb(10, 20, 30, 40);
    EXPECT_EQ(c.brighter(1), c);
    ExpectRgb(Color::fromRgb(255, 255, 255).brighter(0.25), 64, 64, 64);
    const Color raised = Color::fromRgb(100, 50, 0).brighter(2);
    ExpectRgb(raised, 200, 100, 0);
}

TEST(Color, LuminatedTreatsLightAndDarkColoursDifferently) {
    ExpectRgb(Color::fromRgb(255, 255, 255).luminated(0.8), 204, 204, 204);
    // Plain halving would give 50, 25, 25; this dark colour comes out a little lower, with its
    // 2:1:1 ratio kept.
    ExpectRgb(Color::fromRgb(100, 50, 50).luminated(0.5), 48, 24, 24);
    EXPECT_EQ(Color::fromRgb(100, 50, 50, 7).luminated(1.5).alpha(), 7);
}

TEST(Color, HslOfGreyHasNoHueOrSaturation) {
    // h and s start at 1 so that a conversion that left them unwritten would fail.
    float h = 1, s = 1, l = 0;
    RGB_to_HSL(0.4f, 0.4f, 0.4f, h, s, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_FLOAT_EQ(l, 0.4f);
    float r, g, b;
    HSL_to_RGB(0.7f, 0, 0.3f, r, g, b);
    EXPECT_EQ(r, 0.3f);
    EXPECT_EQ(g, 0.3f);
    EXPECT_EQ(b, 0.3f);
}

TEST(Color, HslAndHsvRoundTripPrimaryAndMixedColours) {
    for (const Color c :
         {Color::fromRgb(255, 0, 0), Color::fromRgb(0, 255, 0), Color::fromRgb(0, 0, 255),
          Color::fromRgb(200, 120, 40), Color::fromRgb(30, 60, 90)}) {
        float a, b, d;
        c.toHSL(a, b, d);
        // Equality is exact, so float errors on the way there and back must vanish when the
        // channels become bytes again.
        EXPECT_EQ(Color::fromHSL(a, b, d), c) << c.dump();
        c.toHSV(a, b, d);
        EXPECT_EQ(Color::fromHSV(a, b, d), c) << c.dump();
    }
}

TEST(Color, MergeColorsClampsTheFactor) {
    const Color a = Color::fromRgb(0, 100, 200, 0);
    const Color b = Color::fromRgb(100, 200, 0, 255);
    EXPECT_EQ(MergeColors(a, b, -1), a);
    EXPECT_EQ(MergeColors(a, b, 2), b);
    EXPECT_EQ(MergeColors(a, b, 0.5f), Color::fromRgb(50, 150, 100, 128));
}

TEST(Color, BlendedScalesAlpha) {
    EXPECT_EQ(Color::fromRgb(1, 2, 3).blended(128), Color::fromRgb(1, 2, 3, 128));
    EXPECT_EQ(Color::fromRgb(1, 2, 3, 0).blended(255).alpha(), 0);
}
