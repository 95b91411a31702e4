/*
 * Checks how the application keeps its look and other settings in the profile: theme, font, colour
 * sets, file dialog folders and the codes of each program. Most tests write raw profile entries,
 * let the application load them and compare what it then reports; others set a value, store it and
 * read back the raw text. The fixture puts the painting in place before the application and builds
 * both anew for each test, so no setting carries over from one test to the next. The font text
 * parser is tested on its own, without an application.
 */
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/app/ProfileForms.h"

#include "core/files/Files.h"
#include "core/files/UserFolders.h"
#include "support/TestApp.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/painting/PaintStyle.h"
#include "ui/themes/Schemes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the fake painting
// is in place before the application exists and outlasts it. The face is read last, with both set
// up.
class Appearance : public testing::Test {
protected:
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    const std::string face = DefaultFontFace();
};

} // namespace

TEST_F(Appearance, ANewApplicationHasTheDefaultThemeAndTheFirstFontScheme) {
    EXPECT_EQ(app.theme(), 3);
    EXPECT_EQ(app.font(), ui::Font(face, 12, 400));
    // The application is the source of the current theme, read at every call.
    EXPECT_EQ(ui::CurrentTheme(), 3);
    app.setTheme(1);
    EXPECT_EQ(ui::CurrentTheme(), 1);
}

TEST_F(Appearance, LoadingKeepsAStoredThemeOnlyWhenItIsListed) {
    struct Case {
        int stored;
        int theme;
    };
    // The first argument of loadAppearance is the theme to fall back on. 0 to 3 are listed and
    // kept, while 4 and -1 are not and give 1. The font scheme 9 is past the last one, so the font
    // plays no part here.
    for (const Case& c :
         {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 1}, Case{-1, 1}}) {
        app.writeProfileInt("Appearance", "theme", c.stored);
        app.loadAppearance(1, 9);
        EXPECT_EQ(app.theme(), c.theme) << c.stored;
    }
}

// The return value compares the UI unit before and after the load. A new application has size 12
// and scheme 2 gives 14, so the first load is a change.
TEST_F(Appearance, LoadingAppliesTheStoredFontOrTheSchemesAndTellsWhetherTheUnitChanged) {
    // Nothing stored: the scheme's font, larger than the first scheme's.
    EXPECT_TRUE(app.loadAppearance(3, 2));
    EXPECT_EQ(app.font(), ui::Font(face, 14, 400));
    // The same load again ends at the same font, so the unit stays and the answer is false.
    EXPECT_FALSE(app.loadAppearance(3, 2));
    // A stored font wins over the scheme: scheme 0 would give size 12, yet Serif 13 bold is what
    // comes out.
    app.writeProfileString("Appearance", "font", "Serif;13;700");
    EXPECT_TRUE(app.loadAppearance(3, 0));
    EXPECT_EQ(app.font(), ui::Font("Serif", 13, 700));
    // A scheme of 5 or more leaves the font alone.
    app.writeProfileString("Appearance", "font", "Other;20;400");
    EXPECT_FALSE(app.loadAppearance(3, 5));
    EXPECT_EQ(app.font(), ui::Font("Serif", 13, 700));
}

TEST_F(Appearance, StoringWritesThemeAndFontText) {
    app.setTheme(2);
    app.setFont(ui::Font("Face Name", 15, 600));
    app.storeAppearance();
    EXPECT_EQ(app.readProfileInt("Appearance", "theme", -1), 2);
    EXPECT_EQ(app.readProfileString("Appearance", "font", ""), "Face Name;15;600");
    // The theme is moved off 2 first, so that the 2 found after loading can only have come from
    // the profile.
    app.setTheme(0);
    app.loadAppearance(3, 0);
    EXPECT_EQ(app.theme(), 2);
    EXPECT_EQ(app.font(), ui::Font("Face Name", 15, 600));
}

TEST_F(Appearance, SetFontReportsAChangeOfTheUiUnitOnly) {
    // Sets the font the next calls are measured against; its own answer does not matter.
    app.setFont(ui::Font(face, 12, 400));
    EXPECT_FALSE(app.setFont(ui::Font("Another Face", 12, 400))); // the fake measures alike
    EXPECT_TRUE(app.setFont(ui::Font(face, 13, 400)));
    EXPECT_TRUE(app.setFont(ui::Font(face, 13, 700))); // wider letters
    // Schemes are counted from 0: 0 gives size 12, 2 gives 14 and 4, the last one, gives 16.
    app.setFontScheme(4);
    EXPECT_EQ(app.font(), ui::Font(face, 16, 400));
}

// The delegate overrides createWindow alone, so the loading seen here is done by the appInit it
// inherits. Both stored values differ from those of a new application (theme 3, size 12).
TEST_F(Appearance, TheDefaultDelegateLoadsTheAppearance) {
    struct Delegate : ApplicationDelegate {
        ui::Window* createWindow() override { return nullptr; }
    } delegate;
    app.writeProfileInt("Appearance", "theme", 0);
    app.writeProfileString("Appearance", "font", "Stored;14;400");
    EXPECT_TRUE(delegate.appInit());
    EXPECT_EQ(app.theme(), 0);
    EXPECT_EQ(app.font(), ui::Font("Stored", 14, 400));
}

TEST_F(Appearance, ColourSetsAreMainThenTheNamedOnes) {
    // The number in the section name is the index of the colour set, so this entry belongs to the
    // third set, Lists. Red is the low byte: 0x010203 reads as red 3, green 2, blue 1, and it
    // replaces the colour that scheme 14 would give.
    app.writeProfileInt("Color2", "color03", 0x010203);
    // The first argument is the scheme of the Main set, and each pair adds a named set with its
    // own scheme. The result is Main at 0, Panels at 1 and Lists at 2.
    app.loadColors(0, {{"Panels", 12}, {"Lists", 14}});
    ASSERT_EQ(app.userColorCount(), 3);
    EXPECT_EQ(app.userColorNames(), (std::vector<std::string>{"Main", "Panels", "Lists"}));
    EXPECT_EQ(ProfileColorValue(app.userColors(0).captionColor()),
              int(ui::GetColorScheme(0).colors[1]));
    EXPECT_EQ(ProfileColorValue(app.userColors(1).captionColor()),
              int(ui::GetColorScheme(12).colors[1]));
    EXPECT_EQ(app.userColors(2).panelColor(), Color::fromRgb(3, 2, 1));
    // Later calls append.
    app.loadColors(5, {});
    // Main is added again even without named sets, so a name can occur twice and only the index
    // tells the sets apart.
    EXPECT_EQ(app.userColorCount(), 4);
    EXPECT_EQ(app.userColorNames().back(), "Main");
}

TEST_F(Appearance, ColoursAreStoredWithRedInTheLowByteAndReadBackOpaque) {
    // The alpha 0x42 is not stored: blue 0x99, green 0x66 and red 0x33 make 0x00996633, and
    // reading puts in 0xFF.
    app.writeProfileColor("Test", "c", Color::fromRgb(0x33, 0x66, 0x99, 0x42));
    EXPECT_EQ(app.readProfileInt("Test", "c", -1), 0x00996633);
    EXPECT_EQ(app.readProfileColor("Test", "c", Color()), Color::fromRgb(0x33, 0x66, 0x99, 0xFF));
    // The default goes through the same rule, so its alpha 0x80 also comes back as 0xFF.
    EXPECT_EQ(app.readProfileColor("Test", "none", Color::fromRgb(1, 2, 3, 0x80)),
              Color::fromRgb(1, 2, 3, 0xFF));
}

TEST_F(Appearance, FontsAreStoredAsFaceSizeAndWeight) {
    app.writeProfileFont("Test", "f", ui::Font("A Face", 13, 400));
    EXPECT_EQ(app.readProfileString("Test", "f", ""), "A Face;13;400");
    EXPECT_EQ(app.readProfileFont("Test", "f", ui::Font()), ui::Font("A Face", 13, 400));
    EXPECT_EQ(app.readProfileFont("Test", "none", ui::Font("D", 9, 300)), ui::Font("D", 9, 300));
}

TEST(FontProfileText, ReadsWhatItCanAndFallsBackOtherwise) {
    kvtest::ScopedFakePainting painting;
    const ui::Font fallback("Fallback", 11, 500);
    struct Case {
        std::string text;
        ui::Font font;
    };
    // The text needs exactly three fields, a face that is not empty and a size that is a positive
    // whole number within int; otherwise the whole fallback is taken, not just the bad field. The
    // weight is more lenient: 1 means 700, while 0, an empty field or letters mean 400, and other
    // numbers are kept as they are, even -5. A system face name starting with a dot becomes the
    // default face.
    for (const Case& c : {
             Case{"face;12;400", {"face", 12, 400}},
             Case{"face;12;1", {"face", 12, 700}},
             Case{"face;12;0", {"face", 12, 400}},
             Case{"face;12;600", {"face", 12, 600}},
             Case{"face;12;x", {"face", 12, 400}},
             Case{"face;12;", {"face", 12, 400}},
             Case{"face;12;-5", {"face", 12, -5}},
             Case{".SFNS-Display;13;400", {DefaultFontFace(), 13, 400}},
             Case{"", fallback},
             Case{"face;12", fallback},
             Case{"face;12;400;1", fallback},
             Case{"face;0;400", fallback},
             Case{"face;-3;400", fallback},
             Case{"face;1x;400", fallback},
             Case{"face;99999999999;400", fallback},
             Case{";12;400", fallback},
         })
        EXPECT_EQ(ParseFontProfileText(c.text, fallback), c.font) << c.text;
}

// A stored path that is a folder is given as it is, and a file gives the folder it lies in.
TEST_F(Appearance, FileDialogFoldersFallBackToTheParentThenTheDesktop) {
    kvtest::TempDir dir;
    const std::string file = dir.path() + "/chosen.syx";
    std::ofstream(file) << "x";
    app.writeFileDialogPath("bank", file);
    EXPECT_EQ(app.readFileDialogPath("bank"), dir.path());
    app.writeFileDialogPath("folder", dir.path());
    EXPECT_EQ(app.readFileDialogPath("folder"), dir.path());
    // Only one step up is tried: neither the file nor the folder deeper exists, so the desktop is
    // given although the temporary folder further up does exist.
    app.writeFileDialogPath("gone", dir.path() + "/missing/deeper/file.syx");
    EXPECT_EQ(app.readFileDialogPath("gone"), DesktopPath());
    // An empty key is "app"; an empty path changes nothing.
    app.writeFileDialogPath("", dir.path());
    EXPECT_EQ(app.readProfileString("FileDialog", "app", ""), dir.path());
    app.writeFileDialogPath("", "");
    EXPECT_EQ(app.readFileDialogPath(""), dir.path());
}

TEST_F(Appearance, FileDialogPathsAreStoredAbsolute) {
    app.writeFileDialogPath("rel", "some/relative");
    // The raw entry is compared, which shows that the path is made absolute when written, not when
    // read. It need not exist for that.
    EXPECT_EQ(app.readProfileString("FileDialog", "rel", ""), GetAbsolutePath("some/relative"));
}

TEST(ApplicationCodes, EachProgramHasItsProductCodeAndIcon) {
    {
        // The block ends the first application before the second is built, so the two never exist
        // at the same time.
        kvtest::UiTestApp librarian("KV Librarian");
        EXPECT_EQ(librarian.app().productCode(), "rqzb");
        EXPECT_EQ(librarian.app().iconName(), "VorelLibKV.icns");
        EXPECT_FALSE(librarian.app().rights().empty());
    }
    kvtest::UiTestApp editor("KV Editor");
    EXPECT_EQ(editor.app().productCode(), "rqzc");
    EXPECT_EQ(editor.app().iconName(), "VorelEditKV.icns");
}
