/*
 * Checks the font value type: its platform defaults, the rounding and limits of size and weight,
 * and its names for display and for the web. Tests that build a default font install the fake
 * painting platform first, since it supplies the face name.
 */
#include "ui/painting/Font.h"
#include "support/ui/FakePainting.h"

#include <gtest/gtest.h>

TEST(Font, DefaultIsThePlatformFaceAtTwelvePointsRegular) {
    kvtest::ScopedFakePainting painting;
    const ui::Font font;
    EXPECT_EQ(font.family, "Fake Sans");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(DefaultFontSize(), 12);
    EXPECT_EQ(MaxFontSize(), 48);
}

TEST(Font, AdjustedRoundsEnlargingToNearestAndShrinkingDown) {
    const ui::Font font("Inter", 13, 500);
    EXPECT_EQ(font.adjustedf(1.5f).size, 20); // 19.5 + 0.5
    EXPECT_EQ(font.adjustedf(0.8f).size, 10); // 10.4 cut
    EXPECT_EQ(font.adjustedf(1.0f), font);
    EXPECT_EQ(font.adjustedf(1.5f).weight, 500);
    EXPECT_EQ(font.adjustedf(1.5f).family, "Inter");
}

TEST(Font, WeightedStaysWithinOneHundredToOneThousand) {
    // The argument is added to the weight, then limited: 400 - 500 = -100 becomes 100, and 400 +
    // 700 = 1100 becomes 1000.
    const ui::Font font("Inter", 12, 400);
    EXPECT_EQ(font.weighted(-500).weight, 100);
    EXPECT_EQ(font.weighted(700).weight, 1000);
    EXPECT_EQ(font.weighted(300).weight, 700);
}

TEST(Font, ToStringInDisplayAndPlainForms) {
    // The dotted face is shown as "System Font". An empty family leaves only the space before the
    // size.
    EXPECT_EQ(ui::Font(".SF NS", 13, 400).toString(true), "System Font 13pt");
    EXPECT_EQ(ui::Font("", 13, 400).toString(true), " 13pt");
    EXPECT_EQ(ui::Font("Inter", 11, 700).toString(true), "Inter 11pt");
    kvtest::ScopedFakePainting painting;
    EXPECT_EQ(ui::Font().toString(false), "Fake Sans 12 400");
}

TEST(Font, WebNamesUseTheSystemFontForHiddenFaces) {
    EXPECT_EQ(WebFontName(ui::Font(".SF NS", 12, 400)), "-apple-system, BlinkMacSystemFont");
    EXPECT_EQ(WebFontName(ui::Font("Inter", 12, 400)), "Inter");
    EXPECT_EQ(WebFontSize(ui::Font("Inter", 17, 400)), 17);
}
