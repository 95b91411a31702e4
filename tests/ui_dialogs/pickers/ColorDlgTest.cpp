/*
 * Checks the colour dialog in two ways: built directly and driven through its fields, spectrum and
 * bar, or run through PromptColor until it ends. Both ways follow one HSL value held by the
 * dialog: a change in a field or picker must show in the other controls and in the swatch.
 * PromptColor does not return while the dialog is up, so the modal tests post their work first,
 * and that work has to end the dialog. Events handed straight to a picker use its own coordinates,
 * while those sent through the dialog use the dialog's.
 */
#include "ui_dialogs/pickers/ColorDlg.h"
#include "PickerEvents.h"

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/Application.h"
#include "ui/widgets/Button.h"
#include "ui/windows/WindowInput.h"
#include "ui_dialogs/values/ValueEdit.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace {

using Fields = std::array<int, 6>;

// A shown main window on the fake platform, with a UI unit of 1 for the dialogs.
class ColorDlgTest : public testing::Test {
protected:
    ColorDlgTest() {
        // A font that measures nothing keeps the windows' UI unit at 1.
        testApp.app().setFont(ui::Font("Fake Sans", 0, 400));
        testApp.services().screenList = {{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}}};
        main.setWindowRect({100, 100, 800, 600});
        main.showWindow(true);
    }

    // Relies on the Field values running from 0 to 5 in the order red, green, blue, hue,
    // saturation, lightness, because the expected arrays are written in that order.
    static Fields fields(ColorDlg& dlg) {
        Fields out{};
        for (int i = 0; i < 6; ++i)
            out[size_t(i)] = dlg.edit(ColorDlg::Field(i)).value();
        return out;
    }
    // The colour dialog on top of the dialog stack; null when none.
    ColorDlg* running() {
        // A dynamic_cast of a null pointer gives null, so no active dialog and an active dialog of
        // another class lead to the same answer.
        return dynamic_cast<ColorDlg*>(ui::getWindow(testApp.app().activeDialogId()));
    }
    // Runs PromptColor with the work done inside its loop.
    std::optional<Color> prompt(Color start, std::function<void(ColorDlg&)> work) {
        // Posted before PromptColor is called, because that call returns only once the dialog has
        // ended. The work must therefore close the dialog itself, or the test would hang. The
        // ASSERT inside leaves only this lambda, not the whole test.
        testApp.app().post([this, work = std::move(work)] {
            ColorDlg* dlg = running();
            ASSERT_NE(dlg, nullptr);
            work(*dlg);
        });
        std::optional<Color> picked = PromptColor("Colour", start, nullptr);
        // Whatever way the dialog ended, it must no longer be the active one when the call
        // returns.
        EXPECT_EQ(running(), nullptr);
        return picked;
    }

    // Members are built from top to bottom and destroyed in reverse, so the fake painting is in
    // place before the app and the window exist and outlives them both.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow main;
};

TEST_F(ColorDlgTest, TheStartingColourShowsInAllSixFieldsAsBytesAndTruncatedHSL) {
    struct Case {
        Color start;
        Fields shown;
    };
    // HSL parts are fractions scaled by 255 and cut to whole numbers. Pure red has lightness 0.5,
    // so 127.5 shows as 127; blue has hue 2/3, which gives 170.
    const Case cases[] = {
        {Color::fromRgb(0, 0, 0), {0, 0, 0, 0, 0, 0}},
        {Color::fromRgb(255, 255, 255), {255, 255, 255, 0, 0, 255}},
        {Color::fromRgb(255, 0, 0), {255, 0, 0, 0, 255, 127}},
        // A third of 255 comes out a hair below 85 in floats: truncated, not rounded.
        {Color::fromRgb(0, 255, 0), {0, 255, 0, 84, 255, 127}},
        {Color::fromRgb(0, 0, 255), {0, 0, 255, 170, 255, 127}},
        // A grey has hue 0 and saturation 0.
        {Color::fromRgb(51, 51, 51), {51, 51, 51, 0, 0, 51}},
        // The starting alpha plays no part.
        {Color::fromRgb(255, 0, 0, 40), {255, 0, 0, 0, 255, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.dump());
        ColorDlg dlg(c.start, "Colour");
        EXPECT_EQ(fields(dlg), c.shown);
        // The expected colour is built from the three channels alone, so the alpha of 40 in the
        // last case must not reach the swatch.
        EXPECT_EQ(dlg.swatch().color,
                  Color::fromRgb(c.start.red(), c.start.green(), c.start.blue()));
        EXPECT_EQ(dlg.spectrum().hsl, dlg.hsl());
        EXPECT_EQ(dlg.bar().hsl, dlg.hsl());
    }
}

TEST_F(ColorDlgTest, EveryFieldRunsFromZeroTo255WithoutUnitText) {
    ColorDlg dlg(Color(), "Colour");
    for (int i = 0; i < 6; ++i) {
        const ValueEdit& edit = dlg.edit(ColorDlg::Field(i));
        EXPECT_EQ(edit.minimum(), 0);
        EXPECT_EQ(edit.maximum(), 255);
        EXPECT_EQ(edit.units(), "");
    }
}

TEST_F(ColorDlgTest, Typing255InTheRedFieldOfBlackGivesPureRed) {
    ColorDlg dlg(Color::fromRgb(0, 0, 0), "Colour");
    // Setting the value is the only step, so the field's own change report has to bring the rest
    // up to date. Black starts with all six fields at 0; with red at 255 the saturation becomes
    // 255 and the lightness 127.
    dlg.edit(ColorDlg::Red).setValue(255);
    EXPECT_EQ(fields(dlg), (Fields{255, 0, 0, 0, 255, 127}));
    EXPECT_EQ(dlg.swatch().color, Color::fromRgb(255, 0, 0));
    EXPECT_EQ(dlg.spectrum().hsl, dlg.hsl());
}

TEST_F(ColorDlgTest, EachChannelFieldReplacesOnlyItsOwnByte) {
    struct Case {
        ColorDlg::Field field;
        int value;
        Color result;
    };
    const Case cases[] = {
        {ColorDlg::Red, 0, Color::fromRgb(0, 0, 255)},
        {ColorDlg::Green, 255, Color::fromRgb(255, 255, 255)},
        {ColorDlg::Blue, 0, Color::fromRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        // A new magenta dialog for each case keeps one edit from carrying over to the next. Taking
        // red out of (255, 0, 255) leaves blue, and adding green gives white.
        ColorDlg dlg(Color::fromRgb(255, 0, 255), "Colour");
        dlg.edit(c.field).setValue(c.value);
        EXPECT_EQ(dlg.swatch().color, c.result);
        EXPECT_EQ(dlg.edit(ColorDlg::Red).value(), c.result.red());
        EXPECT_EQ(dlg.edit(ColorDlg::Green).value(), c.result.green());
        EXPECT_EQ(dlg.edit(ColorDlg::Blue).value(), c.result.blue());
    }
}

TEST_F(ColorDlgTest, TheHueSaturationAndLightnessFieldsSetTheirComponentOverTheRest) {
    // The three edits build on one another in the same dialog. Hue 85 is 85 / 255, a third of the
    // circle, which turns red into green; saturation 0 then makes it grey, and lightness 255 makes
    // it white.
    ColorDlg dlg(Color::fromRgb(255, 0, 0), "Colour");
    dlg.edit(ColorDlg::Hue).setValue(85);
    EXPECT_FLOAT_EQ(std::get<0>(dlg.hsl()), 85.0f / 255);
    EXPECT_EQ(dlg.swatch().color, Color::fromRgb(0, 255, 0));
    dlg.edit(ColorDlg::Saturation).setValue(0);
    EXPECT_FLOAT_EQ(std::get<1>(dlg.hsl()), 0.0f);
    dlg.edit(ColorDlg::Lightness).setValue(255);
    EXPECT_FLOAT_EQ(std::get<2>(dlg.hsl()), 1.0f);
    // White on its own would show hue 0, as in the first test. The 85 survives because the dialog
    // keeps its HSL value and does not work it out again from the RGB result.
    EXPECT_EQ(fields(dlg), (Fields{255, 255, 255, 85, 0, 255}));
}

TEST_F(ColorDlgTest, MovingTheLightnessBarNeverChangesHueOrSaturation) {
    ColorDlg dlg(Color::fromRgb(40, 120, 200), "Colour");
    const int hue = dlg.edit(ColorDlg::Hue).value();
    const int saturation = dlg.edit(ColorDlg::Saturation).value();
    BarCtrl& bar = dlg.bar();
    const float h = bar.rect().height;
    // The first click, at the top, gives white, from which neither hue nor saturation could be
    // recovered, so both must come from the stored HSL. The last point lies 40 below the bar and
    // is held to its lower end, which is why the lightness ends at 0.
    for (float y : {0.0f, h * 0.25f, h * 0.5f, h, h + 40}) {
        bar.onMouseDown(kvtest::LeftAt(3, y));
        bar.onMouseUp(kvtest::LeftAt(3, y));
        EXPECT_EQ(dlg.edit(ColorDlg::Hue).value(), hue);
        EXPECT_EQ(dlg.edit(ColorDlg::Saturation).value(), saturation);
        EXPECT_EQ(dlg.spectrum().hsl, dlg.hsl());
    }
    EXPECT_EQ(dlg.edit(ColorDlg::Lightness).value(), 0);
}

TEST_F(ColorDlgTest, DraggingOnTheSpectrumUpdatesTheBarTheSwatchAndTheFields) {
    ColorDlg dlg(Color::fromRgb(128, 128, 128), "Colour");
    SpectrumCtrl& spectrum = dlg.spectrum();
    const ui::Rect r = spectrum.rect();
    // The press starts the drag; without it the move would be ignored. The move then goes to twice
    // the width and 10 above the top, and is held to the right and upper edges: hue 1 and
    // saturation 1.
    spectrum.onMouseDown(kvtest::LeftAt(0, 0));
    spectrum.onMouseMove(kvtest::LeftAt(r.width * 2, -10));
    EXPECT_FLOAT_EQ(std::get<0>(dlg.hsl()), 1.0f);
    EXPECT_FLOAT_EQ(std::get<1>(dlg.hsl()), 1.0f);
    EXPECT_EQ(dlg.bar().hsl, dlg.hsl());
    EXPECT_EQ(dlg.edit(ColorDlg::Hue).value(), 255);
    EXPECT_EQ(dlg.edit(ColorDlg::Saturation).value(), 255);
    // The lightness is read back from the dialog, because the spectrum sets only hue and
    // saturation and leaves the lightness as it was.
    EXPECT_EQ(dlg.swatch().color, Color::fromHSL(1, 1, std::get<2>(dlg.hsl())));
    spectrum.onMouseUp(kvtest::LeftAt(r.width * 2, -10));
}

TEST_F(ColorDlgTest, LaysOutTheFieldAndBarAboveTheSwatchTheCaptionedFieldsAndTheButtons) {
    ColorDlg dlg(Color(), "Colour");
    EXPECT_EQ(dlg.windowTitle(), "Colour");
    EXPECT_EQ(dlg.spectrum().rect(), (ui::Rect{12, 12, 296, 222}));
    EXPECT_EQ(dlg.bar().rect(), (ui::Rect{12 + 296 + 12, 12, 32, 222}));
    EXPECT_EQ(dlg.clientSize().width, 12 + 296 + 12 + 32 + 12);
    const float fieldsTop = 12 + 222 + 12;
    const ui::Rect red = dlg.edit(ColorDlg::Red).rect();
    const ui::Rect green = dlg.edit(ColorDlg::Green).rect();
    const ui::Rect hue = dlg.edit(ColorDlg::Hue).rect();
    EXPECT_EQ(red.y, fieldsTop);
    EXPECT_EQ(red.width, 56);
    EXPECT_EQ(green.y, red.y + red.height + 4);
    EXPECT_EQ(hue.y, red.y);
    // The second column ends at the right margin; the first ends 12 before its label.
    EXPECT_EQ(hue.x + hue.width, dlg.clientSize().width - 12);
    // Reading from left to right: the first column of fields, a gap of 12, a caption 35 wide, a
    // gap of 8, then the second column.
    EXPECT_EQ(red.x + red.width + 12 + 35 + 8, hue.x);
    const ui::Rect swatch = dlg.swatch().rect();
    EXPECT_EQ(swatch.x, 12);
    EXPECT_EQ(swatch.y, fieldsTop);
    EXPECT_EQ(swatch.x + swatch.width + 12 + 44 + 8, red.x);
    // The swatch is as tall as three fields and the two gaps of 4 between them.
    EXPECT_EQ(swatch.height, 3 * red.height + 8);
    ASSERT_NE(dlg.getButton(ui::ModalOk), nullptr);
    ASSERT_NE(dlg.getButton(ui::ModalCancel), nullptr);
    // The 18-unit spacer stands alone: a layout puts no spacing beside a spacer.
    const ui::Rect ok = dlg.getButton(ui::ModalOk)->rect();
    EXPECT_EQ(ok.y, swatch.y + swatch.height + 18);
    EXPECT_EQ(ok.x + ok.width, dlg.clientSize().width - 12);
    EXPECT_EQ(dlg.clientSize().height, ok.y + ok.height + 12);
}

TEST_F(ColorDlgTest, PromptColorReturnsNothingOnCancelOrClose) {
    const Color start = Color::fromRgb(10, 20, 30);
    EXPECT_EQ(prompt(start, [](ColorDlg& dlg) { dlg.getButton(ui::ModalCancel)->clickSignal(); }),
              std::nullopt);
    EXPECT_EQ(prompt(start, [](ColorDlg& dlg) { dlg.closeWindow(); }), std::nullopt);
    EXPECT_EQ(prompt(start,
                     [](ColorDlg& dlg) {
                         // The edit before the cancel shows that a changed colour is dropped as
                         // well, not only an untouched one.
                         dlg.edit(ColorDlg::Red).setValue(200);
                         dlg.endDialog(ui::ModalCancel);
                     }),
              std::nullopt);
}

TEST_F(ColorDlgTest, PromptColorReturnsTheColourRebuiltOpaqueOnOk) {
    const Color start = Color::fromRgb(10, 200, 30, 90);
    float h = 0, s = 0, l = 0;
    start.toHSL(h, s, l);
    // The expected colour takes the same trip through HSL as the dialog's, so any rounding falls
    // on both sides alike. Only the alpha is set apart, from 90 to 255.
    Color rebuilt = Color::fromHSL(h, s, l);
    rebuilt.setAlpha(255);
    EXPECT_EQ(prompt(start, [](ColorDlg& dlg) { dlg.getButton(ui::ModalOk)->clickSignal(); }),
              rebuilt);
    EXPECT_EQ(prompt(start,
                     [](ColorDlg& dlg) {
                         // All three channels are replaced in turn, so nothing of the starting
                         // colour remains and the result can be stated exactly.
                         dlg.edit(ColorDlg::Blue).setValue(255);
                         dlg.edit(ColorDlg::Green).setValue(0);
                         dlg.edit(ColorDlg::Red).setValue(0);
                         dlg.endDialog(ui::ModalOk);
                     }),
              Color::fromRgb(0, 0, 255, 255));
}

TEST_F(ColorDlgTest, DoubleClickingTheSpectrumOrTheBarPicksThatPointAndEndsWithOk) {
    // Through the window's own routing: two presses in a row at the spectrum's top left.
    const std::optional<Color> fromSpectrum = prompt(Color(), [](ColorDlg& dlg) {
        // The spectrum keeps the current lightness, and black has lightness 0: without this step
        // every point picked would come out black.
        dlg.edit(ColorDlg::Lightness).setValue(127);
        const ui::Rect r = dlg.spectrum().rect();
        // The event goes through the dialog, so the point is the spectrum's corner in dialog
        // coordinates. Its top left stands for hue 0 and saturation 1.
        MouseEvent press = kvtest::LeftAt(r.x, r.y);
        ui::Window_onMouseDown(&dlg, press, 2);
    });
    ASSERT_TRUE(fromSpectrum.has_value());
    EXPECT_EQ(*fromSpectrum, Color::fromHSL(0, 1, 127.0f / 255));

    const std::optional<Color> fromBar = prompt(Color::fromRgb(255, 0, 0), [](ColorDlg& dlg) {
        // Called on the bar itself, so (0, 0) is the bar's own top: lightness 1, which is white
        // whatever the hue. The double click also has to end the dialog, since nothing else here
        // does.
        dlg.bar().onMouseDoubleClick(kvtest::LeftAt(0, 0));
    });
    ASSERT_TRUE(fromBar.has_value());
    EXPECT_EQ(*fromBar, Color::fromRgb(255, 255, 255));
}

} // namespace
