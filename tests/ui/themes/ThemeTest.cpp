/*
 * Checks the theme functions against system version numbers and against a theme source that the
 * tests control. ScopedThemeSource installs TestTheme, which returns g_theme, so a test picks the
 * current theme by writing that variable. The source is global state shared between tests, hence
 * its reset to null when the scope ends.
 */
#include "ui/themes/Theme.h"
#include "ui/painting/PaintStyle.h"

#include <gtest/gtest.h>

namespace {

int g_theme = 0;

int TestTheme() {
    return g_theme;
}

// Makes TestTheme the current theme source while it lives.
struct ScopedThemeSource {
    ScopedThemeSource() { ui::SetThemeSource(&TestTheme); }
    ~ScopedThemeSource() { ui::SetThemeSource(nullptr); }
};

} // namespace

TEST(Theme, DefaultIsRoundedFromSystemVersion1100OnAnd3DBefore) {
    EXPECT_EQ(ui::DefaultThemeFor(1015), ui::ThreeDTheme);
    EXPECT_EQ(ui::DefaultThemeFor(1099), ui::ThreeDTheme);
    EXPECT_EQ(ui::DefaultThemeFor(1100), ui::RoundedTheme);
    EXPECT_EQ(ui::DefaultThemeFor(1402), ui::RoundedTheme);
    // This platform reports the current look.
    EXPECT_EQ(ui::DefaultTheme(), ui::RoundedTheme);
}

TEST(Theme, NamesListAndFlatness) {
    ScopedThemeSource source;
    struct Case {
        int theme;
        std::string name;
        bool flat;
    };
    // 4 and -1 lie just outside the four themes and must give an empty name and not flat.
    for (const Case& c :
         {Case{0, "Flat Theme", true}, Case{1, "3D Theme", false}, Case{2, "Glass Theme", false},
          Case{3, "Rounded Theme", true}, Case{4, "", false}, Case{-1, "", false}}) {
        EXPECT_EQ(ui::ThemeName(ui::Theme(c.theme)), c.name) << c.theme;
        // ThemeName takes the theme as an argument, but ThemeIsFlat reads it from the source, so
        // g_theme must be set first.
        g_theme = c.theme;
        EXPECT_EQ(ui::ThemeIsFlat(), c.flat) << c.theme;
    }
    EXPECT_EQ(ui::ThemeList(), (std::vector<int>{0, 3, 1, 2}));
}

TEST(Theme, WithoutASourceTheThemeIsRounded) {
    ui::SetThemeSource(nullptr);
    EXPECT_EQ(ui::CurrentTheme(), ui::RoundedTheme);
    EXPECT_TRUE(ui::ThemeIsFlat());
}
