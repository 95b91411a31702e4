/*
 * Pins the built-in font and colour schemes: their order, names and values, and the lookups that
 * turn a font, a name or a full set of colours back into an index, or -1 when nothing matches.
 * Scheme numbers are positions in the tables, so reordering entries breaks these tests. A scheme's
 * colours are packed integers indexed by role, with red in the low byte. Two tests together fix
 * every role: one the constant and repeated roles, the other the edited ones.
 */
#include "ui/themes/Schemes.h"

#include "support/ui/FakePainting.h"

#include <gtest/gtest.h>

TEST(FontSchemes, FiveSizesOfThePlatformFace) {
    // Created first and kept to the end of the test, so that the default face and the scheme fonts
    // are asked for while the fake is in place.
    kvtest::ScopedFakePainting painting;
    const std::vector<std::pair<std::string, int>> expected{{"Small Fonts", 12},
                                                            {"Medium Fonts", 13},
                                                            {"Large Fonts", 14},
                                                            {"Extra Large Fonts", 15},
                                                            {"Huge Fonts", 16}};
    for (int i = 0; i < ui::kFontSchemes; ++i) {
        const ui::FontScheme& scheme = ui::GetFontScheme(i);
        EXPECT_EQ(scheme.name, expected[size_t(i)].first);
        // The schemes differ in size alone, from 12 to 16 in steps of one, all in the default face
        // at weight 400.
        EXPECT_EQ(scheme.font, ui::Font(DefaultFontFace(), expected[size_t(i)].second, 400));
    }
}

TEST(FontSchemes, FindMatchesFaceSizeAndWeightExactly) {
    kvtest::ScopedFakePainting painting;
    const std::string face = DefaultFontFace();
    std::string otherCase = face;
    // Relies on the face starting with a capital letter; otherwise otherCase would equal face and
    // the last case below would find scheme 2.
    otherCase[0] = char(std::tolower(otherCase[0]));
    struct Case {
        ui::Font font;
        int index;
    };
    // Each font that must not be found differs from the schemes in one respect only: weight 700,
    // size 17 or the case of a letter. No nearest match is offered.
    for (const Case& c :
         {Case{{face, 12, 400}, 0}, Case{{face, 14, 400}, 2}, Case{{face, 16, 400}, 4},
          Case{{face, 14, 700}, -1}, Case{{face, 17, 400}, -1}, Case{{otherCase, 14, 400}, -1}})
        EXPECT_EQ(ui::FindFontScheme(c.font), c.index) << c.font.toString(false);
}

TEST(ColorSchemes, LabelsNameTheEditedRolesOnly) {
    // The position is the role. Roles 0, 7, 11 and 12 have an empty label, and it is this that
    // keeps them out of loading and storing a user set.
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
        // Agrees with UserColorSettings, where role 11 is read as role 9. Role 12 is read as role
        // 10, and both are zero here.
        EXPECT_EQ(c[11], c[9]) << i;
        for (const unsigned value : c)
            EXPECT_EQ(value >> 24, 0u) << i;
    }
}

TEST(ColorSchemes, ColoursAreStoredWithRedInTheLowByte) {
    const ui::ColorScheme& green = ui::GetColorScheme(0);
    EXPECT_EQ(green.name, "Green");
    // The bytes run in the opposite order to the HTML form: 41 50 4B becomes 0x4B5041. The colours
    // chosen have unequal red and blue, so a swap would show.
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
    // "Blue Gray" at 4 and "Light Gray" at 11 come earlier in the table, so a search that accepted
    // part of a name would not reach 12.
    EXPECT_EQ(ui::FindColorScheme("Gray"), 12);
    EXPECT_EQ(ui::FindColorScheme("gray"), -1);
    EXPECT_EQ(ui::FindColorScheme(""), -1);
}

TEST(ColorSchemes, FindByColoursNeedsAllThirteen) {
    // A copy, from which each round starts afresh, so that exactly one role differs at a time.
    const ui::StoredColors brown = ui::GetColorScheme(9).colors;
    EXPECT_EQ(ui::FindColorScheme(brown), 9);
    for (int role = 0; role < ui::kColorRoles; ++role) {
        ui::StoredColors changed = brown;
        // Flips the lowest bit of red, the smallest change a colour can have. The loop includes
        // the fixed and unlabelled roles, so these count in the comparison too.
        changed[size_t(role)] ^= 1;
        EXPECT_EQ(ui::FindColorScheme(changed), -1) << role;
    }
}

TEST(ColorSchemes, EveryColourOfTheTable) {
    // Each edited role down the fifteen schemes, in table order, as #RRGGBB.
    const std::vector<std::pair<int, std::vector<std::string>>> columns{
        {1,
         {"#41504B", "#3C5360", "#41507A", "#414B5C", "#494F61", "#2E3443", "#35374D", "#2C4358",
          "#46434B", "#544F49", "#3A3227", "#454B54", "#3C4050", "#363947", "#2C2E3A"}},
        {2,
         {"#FFFFE0", "#EDFFB0", "#F4EFAA", "#FBF9CA", "#FBF9CA", "#F4EFAA", "#FBF9CA", "#F4FAFB",
          "#FEE9A9", "#FFF8BF", "#FFDF92", "#EFEFB4", "#F4EFAA", "#F4EFAA", "#F4EFAA"}},
        {3,
         {"#A0A9A7", "#9FADB3", "#93A4CC", "#828BA6", "#858AA0", "#747B94", "#7E86A8", "#8E9FB0",
          "#AFABB1", "#B4AFA9", "#9B9490", "#A3A8B5", "#969AA8", "#8D91A1", "#707585"}},
        {4,
         {"#FFFFE0", "#FEFEDE", "#FFFFF0", "#FEFEDE", "#FEFEDE", "#EFEFD0", "#FEFEDE", "#F5FBFC",
          "#FFFFFB", "#FFFFE2", "#EBEBD7", "#F4F4E9", "#EBEBEB", "#EFEFD0", "#EFEFD0"}},
        {5,
         {"#4A5550", "#394A57", "#7A88AF", "#383E49", "#383E49", "#393D46", "#35374D", "#384954",
          "#4A4248", "#4F493E", "#32322E", "#505662", "#424751", "#424751", "#393C44"}},
        {6,
         {"#F8FFFF", "#FFFFFF", "#F8FFFF", "#FEFDEB", "#FEFDEB", "#FCFCDB", "#FEFDEB", "#D6EBEF",
          "#FFFFFF", "#FFF8EE", "#F0F0E5", "#FAFDF7", "#F8FCED", "#FCFCDB", "#FCFCDB"}},
        {8,
         {"#FFFF00", "#FFFF80", "#CBFF2B", "#FFFF80", "#FFFF80", "#9BCFFF", "#FFFF40", "#D5FFFF",
          "#FFFF00", "#C8FF34", "#FFFF00", "#C8FF34", "#C8FF34", "#9BCFFF", "#9BCFFF"}},
        {9,
         {"#E7EBE9", "#F1F1ED", "#E9EAF0", "#E9EAF1", "#E9EAF1", "#E4E4E7", "#E2E1EC", "#E8ECF0",
          "#F9F7F7", "#F8F6F2", "#EFF1EE", "#EEEEF0", "#EEEEF0", "#EEEEF0", "#E3E4E8"}},
    };
    // Roles 0, 7, 10, 11 and 12 have no column, since EverySchemeKeepsTheFixedRoles settles them.
    // A new scheme needs one more entry in each column.
    for (const auto& [role, colours] : columns) {
        for (int i = 0; i < ui::kColorSchemes; ++i) {
            const unsigned v = ui::GetColorScheme(i).colors[size_t(role)];
            // Unpacks red, green and blue from the low byte up: 0x4B5041 gives 0x41, 0x50 and
            // 0x4B, hence #41504B. Blue needs no mask because the top byte is known to be zero.
            const Color stored = Color::fromRgb(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16));
            EXPECT_EQ(stored.toHtml(), colours[size_t(i)]) << "scheme " << i << ", role " << role;
        }
    }
}
