/*
 * Drives the appearance dialog in two ways. Some tests build it directly and set its controls,
 * which shows how schemes, colour buttons and fonts follow each other without touching the
 * application. Others open it through setupAppearance, which queues the work first and then blocks
 * in the modal loop where that work runs. Results are read back from the application, its profile
 * and the journal, in which the main window notes colour refreshes and rescales.
 */
#include "ui_dialogs/appearance/AppearanceDlg.h"

#include "AppearanceFixture.h"
#include "ui/app/ProfileForms.h"
#include "ui/themes/Schemes.h"
#include "ui/themes/Theme.h"
#include "ui/widgets/Button.h"
#include "ui_dialogs/appearance/AppearanceControls.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

using AppearanceDlgTest = AppearanceFixture;

const int kGreen = 0;
const int kBlue = 2;
// The index is looked up by name during static initialisation, before a fixture exists, so the
// lookup must not need the application.
const int kGray = ui::FindColorScheme("Gray");

Color SchemeColor(int scheme, int role) {
    // Scheme entries are raw profile values and need converting before they compare with a Color.
    // The role indexes the array unchecked, so callers must pass a valid one.
    return ColorFromProfileValue(int(ui::GetColorScheme(scheme).colors[size_t(role)]));
}

// No loadColors call comes first, so the application has no colour sets and the dialog leaves the
// colour controls null instead of merely hiding them.
TEST_F(AppearanceDlgTest, WithoutColourSetsOnlyTheStyleAndFontRowsAreShown) {
    AppearanceDlg dlg(0);
    EXPECT_EQ(dlg.windowTitle(), "Appearance");
    ASSERT_NE(dlg.themeCombo(), nullptr);
    EXPECT_EQ(dlg.schemeCombo(), nullptr);
    for (int role = 0; role < ui::kColorRoles; ++role)
        EXPECT_EQ(dlg.colorButton(role), nullptr);
    ASSERT_NE(dlg.fontSchemeCombo(), nullptr);
    ASSERT_NE(dlg.fontCtrl(), nullptr);
    EXPECT_EQ(dlg.moreButton(), nullptr);
    EXPECT_EQ(dlg.themeCombo()->items(),
              (std::vector<std::string>{"Flat Theme", "Rounded Theme", "3D Theme", "Glass Theme"}));
    app().setTheme(ui::GlassTheme);
    // The first dialog predates the theme change. This one must start on entry 3, which is "Glass
    // Theme" in the list above.
    AppearanceDlg glass(0);
    EXPECT_EQ(glass.themeCombo()->value(), 3);
}

TEST_F(AppearanceDlgTest, StartsFromTheSetsColoursAndTheSchemeTheyMatch) {
    // With no named sets the title stays plain; it gains the word "Main" once named sets exist.
    app().loadColors(kBlue, {});
    AppearanceDlg dlg(0);
    EXPECT_EQ(dlg.windowTitle(), "Appearance");
    ASSERT_NE(dlg.schemeCombo(), nullptr);
    EXPECT_EQ(dlg.schemeCombo()->items().size(), size_t(ui::kColorSchemes));
    EXPECT_EQ(dlg.schemeCombo()->value(), kBlue);
    for (int role = 0; role < ui::kColorRoles; ++role) {
        SCOPED_TRACE(role);
        const ColorButton* button = dlg.colorButton(role);
        EXPECT_EQ(button->color(), app().userColors(0).getColor(role));
        EXPECT_EQ(button->title(), ui::GetColorLabel(role) + " Color");
        EXPECT_EQ(button->tip(), button->color().toHtml());
        // The roles without a label stay hidden.
        EXPECT_EQ(button->isVisible(), !ui::GetColorLabel(role).empty());
    }
    // Each scheme's entry shows its panel colour, brightened.
    EXPECT_EQ(dlg.schemeCombo()->colorProvider("Gray"), SchemeColor(kGray, 3).brighter(1.3));
    EXPECT_EQ(dlg.fontSchemeCombo()->value(), 0);
    EXPECT_EQ(dlg.fontCtrl()->font(), app().font());
}

// Scheme and buttons are linked both ways: choosing a scheme fills the buttons, and a changed
// button has the colours matched against the schemes again. A value of -1 means that no scheme
// matches.
TEST_F(AppearanceDlgTest, ChoosingGraySetsEveryButtonAndChangingOneShowsCustom) {
    app().loadColors(kGreen, {});
    AppearanceDlg dlg(0);
    dlg.schemeCombo()->setValue(kGray, "");
    for (int role = 0; role < ui::kColorRoles; ++role)
        EXPECT_EQ(dlg.colorButton(role)->color(), SchemeColor(kGray, role)) << role;
    EXPECT_EQ(dlg.schemeCombo()->value(), kGray);

    // One differing role is enough to lose the match. Role 3 is the panel colour, which the last
    // check reads through panelColor.
    dlg.colorButton(3)->setColor(Color::fromRgb(1, 2, 3));
    EXPECT_EQ(dlg.schemeCombo()->value(), -1);
    EXPECT_EQ(dlg.schemeCombo()->text(), "(Custom)");
    // Back to the scheme's colour, the scheme shows again.
    dlg.colorButton(3)->setColor(SchemeColor(kGray, 3));
    EXPECT_EQ(dlg.schemeCombo()->value(), kGray);
    // Nothing reached the application meanwhile.
    EXPECT_EQ(app().userColors(0).panelColor(), SchemeColor(kGreen, 3));
}

TEST_F(AppearanceDlgTest, FontSchemesAndTheFontControlFollowEachOther) {
    AppearanceDlg dlg(0);
    dlg.fontSchemeCombo()->setValue(4, "");
    EXPECT_EQ(dlg.fontCtrl()->font(), ui::GetFontScheme(4).font);
    // Scheme 4 made two sizes smaller must match scheme 2, so this step relies on how those two
    // entries of the font scheme table relate.
    dlg.fontCtrl()->changeSize(-2);
    EXPECT_EQ(dlg.fontSchemeCombo()->value(), 2);
    dlg.fontCtrl()->setFont(ui::Font("Other Face", 14, 400));
    EXPECT_EQ(dlg.fontSchemeCombo()->value(), -1);
    EXPECT_EQ(dlg.fontSchemeCombo()->text(), "(Custom)");
}

TEST_F(AppearanceDlgTest, ApplyWritesEverythingRepaintsAndStaysOpenUntilCancel) {
    app().loadColors(kGreen, {});
    // Starts false so that the test also fails when the second queued step never runs.
    bool stillOpen = false;
    setupAppearance([&](AppearanceDlg& dlg) {
        dlg.themeCombo()->setValue(0, "");
        dlg.schemeCombo()->setValue(kGray, "");
        dlg.fontCtrl()->setFont(ui::Font("Fake Sans", 15, 400));
        dlg.getButton(ui::ModalApply)->clickSignal();
        // The check is queued rather than made at once, which gives the loop a pass in which a
        // dialog ended by Apply would close. Comparing ids keeps a different dialog on top from
        // passing for this one.
        later([&, id = dlg.windowId()] {
            stillOpen = app().activeDialogId() == id;
            // Cancel after Apply keeps what Apply wrote.
            running()->getButton(ui::ModalCancel)->clickSignal();
        });
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(app().theme(), ui::FlatTheme);
    EXPECT_EQ(app().userColors(0).panelColor(), SchemeColor(kGray, 3));
    EXPECT_EQ(app().font(), ui::Font("Fake Sans", 15, 400));
    EXPECT_EQ(app().readProfileInt("Appearance", "theme", -1), int(ui::FlatTheme));
    EXPECT_EQ(app().readProfileFont("Appearance", "font", ui::Font()),
              ui::Font("Fake Sans", 15, 400));
    EXPECT_EQ(app().readProfileColor("Color0", "color03", Color()), SchemeColor(kGray, 3));
    // One entry of each kind shows that Apply refreshed once and that Cancel added nothing. The
    // rescale comes from the font going from 12 to 15.
    EXPECT_EQ(noted("w colours"), 1);
    EXPECT_EQ(noted("w rescale"), 1);
}

TEST_F(AppearanceDlgTest, CancelAppliesNothing) {
    app().loadColors(kGreen, {});
    const int theme = app().theme();
    setupAppearance([](AppearanceDlg& dlg) {
        dlg.themeCombo()->setValue(0, "");
        dlg.schemeCombo()->setValue(kGray, "");
        dlg.fontCtrl()->setFont(ui::Font("Fake Sans", 20, 700));
        dlg.endDialog(ui::ModalCancel);
    });
    EXPECT_EQ(app().theme(), theme);
    EXPECT_EQ(app().userColors(0).panelColor(), SchemeColor(kGreen, 3));
    EXPECT_EQ(app().font(), ui::Font("Fake Sans", 12, 400));
    // The fallback of -1 comes back because Cancel stored no theme.
    EXPECT_EQ(app().readProfileInt("Appearance", "theme", -1), -1);
    EXPECT_EQ(noted("w colours"), 0);
}

TEST_F(AppearanceDlgTest, AFontOfTheSameUiUnitRefreshesOnlyTheColours) {
    setupAppearance([](AppearanceDlg& dlg) {
        // Only the face changes here. The size stays at 12, so the UI unit stays too and no new
        // layout is needed.
        dlg.fontCtrl()->setFont(ui::Font("Other Face", 12, 400));
        dlg.endDialog(ui::ModalOk);
    });
    EXPECT_EQ(app().font(), ui::Font("Other Face", 12, 400));
    EXPECT_EQ(noted("w colours"), 1);
    EXPECT_EQ(noted("w rescale"), 0);

    setupAppearance([](AppearanceDlg& dlg) {
        dlg.fontCtrl()->changeSize(6);
        dlg.endDialog(ui::ModalOk);
    });
    // 12 + 6 gives 18 and with it a new unit. The journal is not cleared between the two runs, so
    // the counts below are totals for both.
    EXPECT_EQ(app().font(), ui::Font("Other Face", 18, 400));
    EXPECT_EQ(noted("w colours"), 2);
    EXPECT_EQ(noted("w rescale"), 1);
}

TEST_F(AppearanceDlgTest, MoreOpensAnotherSetWithoutStyleFontOrMoreRows) {
    // Set 0 is the main one and the named sets follow in order, so "Panels" is 1 and "Keys" is 2.
    // Menu item i therefore opens set i + 1.
    app().loadColors(kGreen, {{"Panels", kBlue}, {"Keys", kGray}});
    AppearanceDlg dlg(0);
    EXPECT_EQ(dlg.windowTitle(), "Main Appearance");
    ASSERT_NE(dlg.moreButton(), nullptr);
    EXPECT_EQ(dlg.moreButton()->text(), "More...");
    EXPECT_EQ(dlg.moreButton()->menu, &dlg.setsMenu());
    ASSERT_EQ(dlg.setsMenu().items().size(), 2u);
    EXPECT_EQ(dlg.setsMenu().items()[0]->command()->text, "Panels");
    EXPECT_EQ(dlg.setsMenu().items()[1]->command()->text, "Keys");

    dlg.showWindow(true);
    std::string title;
    bool bare = false;
    // Queued before the menu command fires, because that call blocks in the nested dialog's loop
    // until endDialog. The findings go into locals so that they can be checked after the nested
    // dialog has ended.
    later([&] {
        AppearanceDlg* nested = running();
        ASSERT_NE(nested, nullptr);
        title = nested->windowTitle();
        bare = nested->colorSet() == 2 && nested->themeCombo() == nullptr &&
               nested->fontCtrl() == nullptr && nested->fontSchemeCombo() == nullptr &&
               nested->moreButton() == nullptr && nested->schemeCombo()->value() == kGray;
        nested->colorButton(3)->setColor(Color::fromRgb(9, 8, 7));
        nested->endDialog(ui::ModalOk);
    });
    dlg.setsMenu().items()[1]->command()->triggered();
    EXPECT_EQ(title, "Keys Appearance");
    EXPECT_TRUE(bare);
    // Only the nested set changed; the main set waits for its own dialog.
    EXPECT_EQ(app().userColors(2).panelColor(), Color::fromRgb(9, 8, 7));
    EXPECT_EQ(app().userColors(0).panelColor(), SchemeColor(kGreen, 3));
    EXPECT_EQ(noted("w colours"), 1);
}

TEST_F(AppearanceDlgTest, ASetNumberOutsideTheSetsOpensTheMainSet) {
    app().loadColors(kGreen, {{"Panels", kBlue}, {"Keys", kGray}});
    // With two named sets the valid numbers are 0 to 2, so -1 and 3 are the nearest values
    // outside.
    for (int set : {-1, 3, 1000}) {
        SCOPED_TRACE(set);
        AppearanceDlg dlg(set);
        EXPECT_EQ(dlg.colorSet(), 0);
        EXPECT_EQ(dlg.windowTitle(), "Main Appearance");
        EXPECT_NE(dlg.themeCombo(), nullptr);
        ASSERT_NE(dlg.schemeCombo(), nullptr);
        EXPECT_EQ(dlg.schemeCombo()->value(), kGreen);
    }
}

TEST_F(AppearanceDlgTest, LaysOutOneColumnBesideTheButtons) {
    app().loadColors(kGreen, {{"Panels", kBlue}});
    // A font that measures nothing keeps the dialog's unit at 1.
    app().setFont(ui::Font("Fake Sans", 0, 400));
    AppearanceDlg dlg(0);
    // At unit 1 the style combo runs from x 106 to 271, which makes it 165 wide.
    const ui::Rect style = dlg.themeCombo()->rect();
    EXPECT_EQ(style.x, 16 + 90);
    EXPECT_EQ(style.y, 16);
    EXPECT_EQ(style.x + style.width, 287 - 16);
    const ui::Rect caption = dlg.colorButton(1)->rect();
    const ui::Rect captionText = dlg.colorButton(2)->rect();
    EXPECT_EQ(caption.width, 60);
    EXPECT_EQ(caption.height, 18);
    EXPECT_EQ(captionText.y, caption.y + 18 + 3);
    const ui::Rect font = dlg.fontCtrl()->rect();
    EXPECT_EQ(font.height, dlg.fontCtrl()->defaultHeight());
    // The height follows from the content: the dialog ends 16 below the font control.
    EXPECT_EQ(dlg.clientSize().height, font.y + font.height + 16);
    const ui::Rect ok = dlg.getButton(ui::ModalOk)->rect();
    EXPECT_EQ(ok.x, 287 + 8);
    EXPECT_EQ(ok.y, 16);
    const ui::Rect more = dlg.moreButton()->rect();
    EXPECT_EQ(more.x, ok.x);
    // OK is placed from the top and More from the bottom, both at x 295.
    EXPECT_EQ(more.y + more.height, dlg.clientSize().height - 16);
}

} // namespace
} // namespace kvtest
