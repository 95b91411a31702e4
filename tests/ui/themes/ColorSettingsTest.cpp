/*
 * Pins the colour rules of the system set, which derives its colours from the platform accent, and
 * of the user sets, which hold thirteen colours by role. Expected values are built from the same
 * inputs with the helpers below and compared in named tables. Further tests take a user set
 * through the profile and back, with a built-in scheme filling in what is not stored, and check
 * how an item chooses its set. Tests that need the accent, the theme or the profile use the
 * ColorRoles fixture; the UserColorRoles tests need no application.
 */
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/themes/ColorSettingsItem.h"
#include "ui/themes/Schemes.h"
#include "ui/themes/SystemColorSettings.h"
#include "ui/themes/UserColorSettings.h"

#include "support/ui/UiTestApp.h"
#include "ui/app/ProfileForms.h"

#include <gtest/gtest.h>

namespace {

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::fromRgb(r, g, b, a);
}

Color Grey(int level) {
    return Rgb(level, level, level);
}

// The weight t is the share of b: at 0.01 the result is almost a, at 0.5 it lies halfway.
Color Mix(Color a, Color b, float t) {
    return MergeColors(a, b, t);
}

// A colour and the value its formula should give, named for the failure message.
struct ColorCase {
    std::string name;
    Color actual;
    Color expected;
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every wrong
// colour in the table.
void ExpectAll(const std::vector<ColorCase>& cases) {
    for (const ColorCase& c : cases)
        EXPECT_EQ(c.actual, c.expected)
            << c.name << ": " << c.actual.dump() << " instead of " << c.expected.dump();
}

// A user set of distinct colours, each role easy to tell apart.
ui::UserColorSettings DistinctSet() {
    ui::UserColorSettings set;
    // The factors keep each channel within 0 to 255 for roles 0 to 12: role 3 gives (35, 170, 51)
    // and role 12 gives (125, 80, 204). With no two roles alike, reading the wrong role changes
    // the result.
    for (int role = 0; role < ui::kColorRoles; ++role)
        set.setColor(role, Rgb(10 * role + 5, 200 - 10 * role, 17 * role, 255));
    return set;
}

class ColorRoles : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    // This reference and the next point into testApp, which therefore has to be declared first.
    Application& app = testApp.app();
    kvtest::FakeServices& services = testApp.services();
};

} // namespace

TEST_F(ColorRoles, SystemSetIsThePlatformAccentOverNearWhiteAndNearBlack) {
    const Color acc = Rgb(0, 100, 220);
    // Assigned before any colour is asked for, since the system set reads the accent from the
    // services at each call.
    services.accent = acc;
    const ui::SystemColorSettings system;
    const Color dialog = Mix(Grey(0xF3), acc, 0.01f);
    const Color dark = Mix(Grey(0x05), acc, 0.02f);
    // accentedGray tints by 0.02 up to level 128 and by 0.01 above it. The level is compared
    // before it is cut to a byte: 0x180 is 384, so it gets the 0.01 tint, yet the grey itself is
    // the low byte 0x80, which is 128.
    ExpectAll({
        {"light", system.lightColor(), Mix(Grey(0xE9), acc, 0.01f)},
        {"dark", system.darkColor(), dark},
        {"window", system.windowColor(), Grey(255)},
        {"dialog", system.dialogColor(), dialog},
        {"caption", system.captionColor(), dialog.luminated(0.92).brighter(0.85)},
        {"caption text", system.captionTextColor(), dark},
        {"panel", system.panelColor(), dialog.luminated(0.92)},
        {"panel text", system.panelTextColor(), dark},
        {"header text", system.headerTextColor(), dark},
        {"control", system.controlColor(), Grey(255)},
        {"control text", system.controlTextColor(), dark},
        {"button", system.buttonColor(), Grey(255)},
        {"button text", system.buttonTextColor(), dark},
        {"radio", system.radioColor(), dialog.luminated(0.92)},
        {"accent", system.accentColor(), acc},
        {"gray 128", system.accentedGray(128), Mix(Grey(128), acc, 0.02f)},
        {"gray 129", system.accentedGray(129), Mix(Grey(129), acc, 0.01f)},
        {"gray low byte", system.accentedGray(0x180), Mix(Grey(0x80), acc, 0.01f)},
    });
    // Nothing is kept: a new accent shows at once.
    services.accent = Rgb(200, 30, 40);
    EXPECT_EQ(system.accentColor(), Rgb(200, 30, 40));
    // A derived colour has to follow the new accent as well, not just the accent itself.
    EXPECT_EQ(system.darkColor(), Mix(Grey(0x05), Rgb(200, 30, 40), 0.02f));
}

TEST(UserColorRoles, EachRoleReadsItsColour) {
    const ui::UserColorSettings set = DistinctSet();
    // Reads the stored array directly instead of going through getColor, so the expected side does
    // not depend on the accessor's role mapping.
    const auto c = [&set](int role) { return set.colors[size_t(role)]; };
    // A user set tints its light, dark, dialog and grey colours with the panel colour, role 3,
    // where the system set uses the accent. Some roles serve twice: 4 is both panel and header
    // text, 9 both button and radio.
    ExpectAll({
        {"light", set.lightColor(), Mix(Grey(0xE9), c(3), 0.01f)},
        {"dark", set.darkColor(), Mix(Grey(0x05), c(3), 0.02f)},
        {"window", set.windowColor(), Grey(255)},
        {"dialog", set.dialogColor(), Mix(Grey(0xF3), c(3), 0.01f)},
        {"caption", set.captionColor(), c(1)},
        {"caption text", set.captionTextColor(), c(2)},
        {"panel", set.panelColor(), c(3)},
        {"panel text", set.panelTextColor(), c(4)},
        {"header text", set.headerTextColor(), c(4)},
        {"control", set.controlColor(), c(5)},
        {"control text", set.controlTextColor(), c(6)},
        {"accent", set.accentColor(), c(8)},
        {"button", set.buttonColor(), c(9)},
        {"radio", set.radioColor(), c(9)},
        {"button text", set.buttonTextColor(), c(10)},
        {"gray 128", set.accentedGray(128), Mix(Grey(128), c(3), 0.02f)},
        {"gray 129", set.accentedGray(129), Mix(Grey(129), c(3), 0.01f)},
    });
}

TEST(UserColorRoles, DerivedColoursFollowTheirFormulas) {
    const ui::UserColorSettings set = DistinctSet();
    const Color panel = set.panelColor(), caption = set.captionColor();
    const Color control = set.controlColor(), text = set.controlTextColor();
    const Color accent = set.accentColor();
    // Both selection colours are the accent made nearly transparent; the unfocused one also loses
    // most of its saturation before its alpha is lowered.
    Color focused = accent;
    focused.setAlphaf(accent.alphaf() * 0.15f);
    Color unfocused = accent.saturated(0.1f);
    unfocused.setAlphaf(unfocused.alphaf() * 0.1f);
    ExpectAll({
        {"text", set.textColor(), set.darkColor()},
        {"workspace", set.workspaceColor(), Mix(panel, Grey(255), 0.71f)},
        {"hover border", set.hoverBorderColor(caption), caption.brighter(0.92)},
        {"focus border", set.focusBorderColor(caption), caption.brighter(0.8)},
        {"header", set.headerColor(), Mix(panel, caption, 0.5f)},
        {"selected, focused", set.selectedItemColor(true), focused},
        {"selected", set.selectedItemColor(false), unfocused},
        {"inactive caption", set.inactiveCaptionColor(), Mix(panel, caption, 0.72f)},
        {"inactive", set.inactiveColor(), Mix(control, text.saturated(0.33f), 0.3f)},
        {"deleted caption", set.deletedCaptionColor(), Mix(panel, caption, 0.4f)},
        {"deleted", set.deletedColor(), panel.brighter(0.95)},
        {"deleted text", set.deletedTextColor(),
         Mix(set.panelTextColor(), panel.brighter(0.95), 0.43f)},
        {"highlighted", ui::ColorSettings::GetHighlightingColor(caption, true), caption},
        {"not highlighted", ui::ColorSettings::GetHighlightingColor(caption, false),
         caption.brighter(0.98)},
    });
    // The accent is opaque, so the alphas are 255 x 0.15 = 38.25, stored as 38, and 255 x 0.1 =
    // 25.5, stored as 26. The literals pin the rounding, which the table above would not show.
    EXPECT_EQ(focused.alpha(), 38);
    EXPECT_EQ(unfocused.alpha(), 26);
}

// The weight is 2r + 5g + b, so a grey weighs eight times its level: 180 gives 1440 and 179 gives
// 1432. These are neighbouring greys on either side of the switch, and 1440 itself already takes
// the dark text.
TEST(UserColorRoles, TextOnABackgroundSwitchesAtWeight1440) {
    const ui::UserColorSettings set = DistinctSet();
    EXPECT_EQ(ui::ColorWeight(Grey(0xB4)), 1440);
    EXPECT_EQ(set.textColorFor(Grey(0xB4)), set.darkColor());
    EXPECT_EQ(ui::ColorWeight(Grey(0xB3)), 1432);
    EXPECT_EQ(set.textColorFor(Grey(0xB3)), set.lightColor());
}

TEST(UserColorRoles, LinesSymbolsAndArrowsDependOnHowLightTheTextIs) {
    ui::UserColorSettings set = DistinctSet();
    const Color control = Rgb(40, 50, 60);
    // Role 5 is the control colour and role 6, set in the loop, its text. The line, symbol and
    // arrow colours are all mixed from these two.
    set.setColor(5, control);
    struct Case {
        Color text;
        bool light;
    };
    // 2r + 5g + b of 735 is still dark, 736 light.
    for (const Case& c : {Case{Rgb(0, 147, 0), false}, Case{Rgb(0, 147, 1), true}}) {
        set.setColor(6, c.text);
        EXPECT_EQ(ui::IsLightColor(c.text), c.light);
        const Color t = c.text;
        // Light text is used as it is for symbols and arrows, while dark text is first mixed with
        // the control colour. Pressing moves the arrow 46 % back towards the control. The first
        // argument of arrowColor marks it unavailable and outranks the second, so (true, true)
        // gives the plain line colour.
        ExpectAll({
            {"line", set.lineColor(), Mix(control, t.saturated(0.2f), c.light ? 0.22f : 0.11f)},
            {"symbol", set.symbolColor(), c.light ? t : Mix(control, t, 0.54f)},
            {"arrow", set.arrowColor(false, false), c.light ? t : Mix(control, t, 0.54f)},
            {"arrow pressed", set.arrowColor(false, true),
             c.light ? Mix(t, control, 0.46f) : Mix(Mix(control, t, 0.54f), control, 0.46f)},
            {"arrow unavailable", set.arrowColor(true, true), set.lineColor()},
        });
    }
}

TEST_F(ColorRoles, BordersAreDarkerIn3DAndGlass) {
    const ui::UserColorSettings set = DistinctSet();
    const Color c = Rgb(200, 180, 160);
    struct Case {
        int theme;
        Color border;
    };
    // Themes 0 and 3 darken once and themes 1 and 2 twice. For the largest channel, 200, that is
    // about 133 after the factor 0.667 and about 113 after the further 0.85.
    for (const Case& t :
         {Case{0, c.brighter(0.667)}, Case{3, c.brighter(0.667)},
          Case{1, c.brighter(0.667).brighter(0.85)}, Case{2, c.brighter(0.667).brighter(0.85)}}) {
        // The set stores no theme; borderColor looks it up in the application at each call, so the
        // same set answers differently after this line.
        app.setTheme(t.theme);
        EXPECT_EQ(set.borderColor(c), t.border) << t.theme;
        EXPECT_EQ(set.controlBorderColor(), set.borderColor(set.controlColor()));
        EXPECT_EQ(set.buttonBorderColor(true), set.borderColor(set.panelColor()));
        EXPECT_EQ(set.buttonBorderColor(false), set.borderColor(set.buttonColor()));
        EXPECT_EQ(set.tabBorderColor(true), set.borderColor(set.panelColor()));
        EXPECT_EQ(set.tabBorderColor(false), set.borderColor(set.controlColor()));
    }
    // Guards the table itself: if both expected borders came out equal, the loop could not tell
    // the two groups of themes apart.
    EXPECT_NE(Color(c.brighter(0.667)), c.brighter(0.667).brighter(0.85));
}

TEST(UserColorRoles, Roles11And12ReadRoles9And10) {
    ui::UserColorSettings set = DistinctSet();
    set.setColor(11, Rgb(1, 2, 3));
    set.setColor(12, Rgb(4, 5, 6));
    // getColor redirects 11 to 9 and 12 to 10, while setColor still stores under the number given.
    // The value written to 11 therefore stays in the array but is not what getColor returns.
    EXPECT_EQ(set.getColor(11), set.getColor(9));
    EXPECT_EQ(set.getColor(12), set.getColor(10));
    EXPECT_EQ(set.colors[11], Rgb(1, 2, 3));
    EXPECT_EQ(set.getColor(3), set.colors[3]);
}

TEST(UserColorRoles, TextFormListsThirteenValuesWithRedLow) {
    EXPECT_EQ(ui::UserColorSettings().toString(),
              "0x000000,0x000000,0x000000,0x000000,0x000000,0x000000,0x000000,0x000000,"
              "0x000000,0x000000,0x000000,0x000000,0x000000");
    ui::UserColorSettings set;
    set.setColor(1, Rgb(0x41, 0x50, 0x4B));
    set.setColor(9, Rgb(0xE7, 0xEB, 0xE9));
    set.setColor(11, Rgb(1, 2, 3));
    // Each value is red + green x 0x100 + blue x 0x10000, so (0x41, 0x50, 0x4B) prints as
    // 0x4B5041. The text shows roles as getColor reads them: position 11 repeats role 9 and the
    // stored (1, 2, 3) does not appear.
    EXPECT_EQ(set.toString(), "0x000000,0x4B5041,0x000000,0x000000,0x000000,0x000000,0x000000,"
                              "0x000000,0x000000,0xE9EBE7,0x000000,0xE9EBE7,0x000000");
}

TEST_F(ColorRoles, LoadingTakesTheStoredColoursOverTheScheme) {
    ui::UserColorSettings set;
    // Roles 0 and 7 get marker colours so that the checks below can tell "left alone" from "reset
    // to the default".
    set.setColor(0, Rgb(9, 9, 9));
    set.setColor(7, Rgb(7, 7, 7));
    // The section name carries the number of the set and the key the role in two digits. The low
    // byte is red, so 0x332211 must come back as (0x11, 0x22, 0x33).
    app.writeProfileInt("Color1", "color05", 0x332211);
    // The first argument picks the profile section, the second the scheme that supplies each
    // labelled role with no stored value.
    set.loadColors(1, 0);
    const ui::StoredColors& green = ui::GetColorScheme(0).colors;
    for (int role : {1, 2, 3, 4, 6, 8, 9, 10})
        EXPECT_EQ(set.colors[size_t(role)], ColorFromProfileValue(int(green[size_t(role)])))
            << role;
    EXPECT_EQ(set.colors[5], Rgb(0x11, 0x22, 0x33));
    // Roles without a label are neither read nor defaulted.
    EXPECT_EQ(set.colors[0], Rgb(9, 9, 9));
    EXPECT_EQ(set.colors[7], Rgb(7, 7, 7));
    EXPECT_EQ(set.colors[11], Color());
    ui::UserColorSettings fresh;
    fresh.loadColors(0, 0);
    // Nothing is stored for set 0, so roles 1 and 2 come from scheme 0. Role 0 has no label and
    // keeps the default, which prints as zero.
    EXPECT_TRUE(fresh.toString().starts_with("0x000000,0x4B5041,0xE0FFFF,")) << fresh.toString();
}

TEST_F(ColorRoles, ASchemeOutsideTheTableReadsNothing) {
    ui::UserColorSettings set = DistinctSet();
    const std::string before = set.toString();
    // Valid schemes run from 0 to 14, so 15 and -1 are the nearest numbers outside. Such a call
    // leaves the set as it was instead of clearing it.
    set.loadColors(1, 15);
    set.loadColors(1, -1);
    EXPECT_EQ(set.toString(), before);
}

TEST_F(ColorRoles, StoringWritesTheLabelledRolesAsRedLowInts) {
    ui::UserColorSettings set = DistinctSet();
    // The alpha of 0x10 is there to be lost: the profile holds three bytes, 0x996633 for this
    // colour, and loading gives an opaque one.
    set.setColor(8, Rgb(0x33, 0x66, 0x99, 0x10));
    set.storeColors(2);
    EXPECT_EQ(app.readProfileInt("Color2", "color08", -1), 0x996633);
    // A result of -1 is the default passed in, which shows that no key was written for a role
    // without a label.
    EXPECT_EQ(app.readProfileInt("Color2", "color00", -1), -1);
    EXPECT_EQ(app.readProfileInt("Color2", "color07", -1), -1);
    EXPECT_EQ(app.readProfileInt("Color2", "color11", -1), -1);
    ui::UserColorSettings again;
    // Scheme 3 has a different caption colour, so a matching caption below can only have come from
    // the profile.
    again.loadColors(2, 3);
    EXPECT_EQ(again.accentColor(), Rgb(0x33, 0x66, 0x99));
    EXPECT_EQ(again.captionColor(), set.captionColor());
}

TEST_F(ColorRoles, AnItemPicksTheSystemSetOrAUserSet) {
    struct Item : ui::ColorSettingsItem {
        int id = -1;
        int colorSettingsId() const override { return id; }
    } item;
    // Addresses are compared because the item must hand out the application's own set, not an
    // equal copy. The starting id of -1 selects the system set.
    EXPECT_EQ(&item.colorSettings(), &app.systemColors());
    EXPECT_EQ(&ui::SystemColors(), &app.systemColors());
    app.loadColors(0, {{"Panels", 12}});
    item.id = 1;
    EXPECT_EQ(&item.colorSettings(), &app.userColors(1));
    // A number the application has no set of falls back to the system set.
    item.id = 2;
    EXPECT_EQ(&item.colorSettings(), &app.systemColors());
}

TEST_F(ColorRoles, FreeColoursNeedNoColourSet) {
    const Color acc = Rgb(0, 100, 220);
    services.accent = acc;
    const Color c = Rgb(90, 80, 70);
    // Functions that take a colour tint with c, while the tooltip text and the inline border use
    // the platform accent. Separators, groups and the hover, pressed and checked marks are black
    // at a low alpha, so they darken whatever lies beneath them.
    ExpectAll({
        {"accented light", ui::AccentedLightColor(c), Mix(Grey(0xE9), c, 0.01f)},
        {"accented dark", ui::AccentedDarkColor(c), Mix(Grey(0x05), c, 0.02f)},
        {"accented dialog", ui::AccentedDialogColor(c), Mix(Grey(0xF3), c, 0.01f)},
        {"accented window", ui::AccentedWindowColor(c), Grey(255)},
        {"accented control", ui::AccentedControlColor(c), Grey(255)},
        {"accented button", ui::AccentedButtonColor(c), Grey(255)},
        {"accented gray", ui::AccentedGray(100, c), Mix(Grey(100), c, 0.02f)},
        {"hyperlink", ui::HyperlinkColor(), Rgb(0x00, 0x66, 0xCC)},
        {"tooltip", ui::TooltipColor(), Grey(0xFE)},
        {"tooltip text", ui::TooltipTextColor(),
         Mix(Mix(Grey(0x05), acc, 0.02f), Grey(0xFE), 0.25f)},
        {"inline", ui::InlineColor(), Grey(255)},
        {"inline border", ui::InlineBorderColor(), Mix(Grey(0x50), acc, 0.02f)},
        {"header", ui::HeaderColor(c), c.brighter(1.03)},
        {"separator", ui::SeparatorColor(40), Rgb(0, 0, 0, 40)},
        {"light separator", ui::LightSeparatorColor(), Rgb(0, 0, 0, 25)},
        {"dark separator", ui::DarkSeparatorColor(), Rgb(0, 0, 0, 60)},
        {"group", ui::GroupColor(), Rgb(0, 0, 0, 8)},
        {"group border", ui::GroupBorderColor(), Rgb(0, 0, 0, 12)},
        {"checked", ui::CheckedColor(), Rgb(0, 0, 0, 21)},
        {"pressed", ui::PressedColor(), Rgb(0, 0, 0, 27)},
        {"hover strong", ui::HoverColor(true), Rgb(0, 0, 0, 16)},
        {"hover", ui::HoverColor(false), Rgb(0, 0, 0, 10)},
    });
}
