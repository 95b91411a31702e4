#include "ui/themes/Schemes.h"

#include "support/ui/FakePainting.h"

#include <gtest/gtest.h>

TEST(FontSchemes, FiveSizesOfThePlatformFace) {
    kvtest::ScopedFakePainting painting;
    const std::vector<std::pair<std::string, int>> expected{{"Small Fonts", 12},
                                                            {"Medium Fonts", 13},
                                                            {"Large Fonts", 14},
                                                            {"Extra Large Fonts", 15},
                                                            {"Huge Fonts", 16}};
    for (int i = 0; i < ui::kFontSchemes; ++i) {
        const ui::FontScheme& scheme = ui::GetFontScheme(i);
        EXPECT_EQ(scheme.name, expected[size_t(i)].first);
        EXPECT_EQ(scheme.font, ui::Font(DefaultFontFace(), expected[size_t(i)].second, 400));
    }
}

TEST(FontSchemes, FindMatchesFaceSizeAndWeightExactly) {
    kvtest::ScopedFakePainting painting;
    const std::string face = DefaultFontFace();
    std::string otherCase = face;
    otherCase[0] = char(std::tolower(otherCase[0]));
    struct Case {
        ui::Font font;
        int index;
    };
    for (const Case& c :
         {Case{{face, 12, 400}, 0}, Case{{face, 14, 400}, 2}, Case{{face, 16, 400}, 4},
          Case{{face, 14, 700}, -1}, Case{{face, 17, 400}, -1}, Case{{otherCase, 14, 400}, -1}})
        EXPECT_EQ(ui::FindFontScheme(c.font), c.index) << c.font.toString(false);
}

TEST(ColorSchemes, LabelsNameTheEditedRolesOnly) {
    const std::vector<std::string> labels{"",
                                          "Caption",
                                          "Caption Text",
                                          "Panel",
                                          "Panel Text",
                                          "Control",
                                          "Control Text",
                                          "",
                                          "Selected Border",
                                          "Button",
                                          "Button Text",
                                          "",
                                          ""};
    for (int role = 0; role < ui::kColorRoles; ++role)
        EXPECT_EQ(ui::GetColorLabel(role), labels[size_t(role)]) << role;
}

TEST(ColorSchemes, EverySchemeKeepsTheFixedRoles) {
    for (int i = 0; i < ui::kColorSchemes; ++i) {
        const ui::StoredColors& c = ui::GetColorScheme(i).colors;
        EXPECT_EQ(c[0], 0u) << i;
        EXPECT_EQ(c[7], 0u) << i;
        EXPECT_EQ(c[10], 0u) << i;
        EXPECT_EQ(c[12], 0u) << i;
        EXPECT_EQ(c[11], c[9]) << i;
        for (const unsigned value : c)
            EXPECT_EQ(value >> 24, 0u) << i;
    }
}

TEST(ColorSchemes, ColoursAreStoredWithRedInTheLowByte) {
    const ui::ColorScheme& green = ui::GetColorScheme(0);
    EXPECT_EQ(green.name, "Green");
    EXPECT_EQ(green.colors[1], 0x4B5041u); // #41504B
    EXPECT_EQ(green.colors[8], 0x00FFFFu); // #FFFF00
    const ui::ColorScheme& black = ui::GetColorScheme(14);
    EXPECT_EQ(black.name, "Black");
    EXPECT_EQ(black.colors[9], 0xE8E4E3u);                 // #E3E4E8
    EXPECT_EQ(ui::GetColorScheme(5).colors[8], 0xFFCF9Bu); // Deep Blue Gray, #9BCFFF
}

TEST(ColorSchemes, FindByNameIsExact) {
    const std::vector<std::string> names{"Green",     "Sage Green",     "Blue",        "Deep Blue",
                                         "Blue Gray", "Deep Blue Gray", "Deep Purple", "Cyan",
                                         "Rose",      "Brown",          "Dark Brown",  "Light Gray",
                                         "Gray",      "Dark Gray",      "Black"};
    for (int i = 0; i < ui::kColorSchemes; ++i)
        EXPECT_EQ(ui::FindColorScheme(names[size_t(i)]), i);
    EXPECT_EQ(ui::FindColorScheme("Gray"), 12);
    EXPECT_EQ(ui::FindColorScheme("gray"), -1);
    EXPECT_EQ(ui::FindColorScheme(""), -1);
}

TEST(ColorSchemes, FindByColoursNeedsAllThirteen) {
    const ui::StoredColors brown = ui::GetColorScheme(9).colors;
    EXPECT_EQ(ui::FindColorScheme(brown), 9);
    for (int role = 0; role < ui::kColorRoles; ++role) {
        ui::StoredColors changed = brown;
        changed[size_t(role)] ^= 1;
        EXPECT_EQ(ui::FindColorScheme(changed), -1) << role;
    }
}
