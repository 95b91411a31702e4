/*
 * Checks the colour button and the font control of the appearance dialog: their keys, wheel,
 * clicks, limits, notices and drawing. The controls sit in a plain dialog, and the tests send them
 * events directly and compare the value that results. Drawing goes to a recording painter, whose
 * calls are compared as text, with colours looked at separately. Clicks open a modal picker, so
 * the function that answers it is queued with later() before the click.
 */
#include "ui_dialogs/appearance/AppearanceControls.h"

#include "AppearanceFixture.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/themes/Theme.h"
#include "ui_dialogs/pickers/ColorDlg.h"
#include "ui_dialogs/pickers/FontDlg.h"
#include "ui_dialogs/values/ValueEdit.h"

#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// A dialog to hold the controls, as the appearance dialog does.
class AppearanceControlsTest : public AppearanceFixture {
protected:
    // The key as the control receives it, with the modifiers held.
    void key(ui::Widget& widget, int code, int modifiers = 0) {
        // The modifiers are set on the platform services, not in the event, and must be there
        // before the key arrives. They are reset afterwards so that the next event does not
        // inherit them.
        testApp.services().modifiers = modifiers;
        KeyEvent event;
        event.key = code;
        widget.onKeyDown(event);
        testApp.services().modifiers = 0;
    }
    std::vector<std::string> texts(const ui::Widget& widget, ui::Rect rect) {
        RecordingPainter recorder;
        // Drawing is not const, so the cast is needed to let the helper take a widget it is not
        // meant to change.
        const_cast<ui::Widget&>(widget).draw(recorder.painter(), rect);
        std::vector<std::string> out;
        for (const PaintCall& call : recorder.calls())
            if (call.op == "text")
                out.push_back(call.describe());
        return out;
    }

    // Owned by the fixture, so it outlives the controls that the tests create on the stack.
    ui::Dialog dialog{"Appearance"};
};

// The colour of a recorded fill or stroke; black for anything but a plain colour.
Color PenColor(const PaintCall& call) {
    // get_if gives null when the paint holds another kind of brush, which leads to the black
    // fallback.
    const auto* brush = std::get_if<ui::ColorBrush>(&call.paint);
    return brush != nullptr ? brush->color : Color();
}

TEST(HtmlColorTest, OnlyAHashAndSixHexDigitsCount) {
    for (const char* good : {"#12AB56", "#000000", "#ffffff", "#aBcDeF"})
        EXPECT_TRUE(IsHtmlColor(good)) << good;
    // The length must be exactly seven characters, with the hash first. The near misses include a
    // wrong digit, one digit too few or too many, a missing hash and spaces at the start or in the
    // middle.
    for (const char* bad : {"#12G456", "1234567", "#12345", "#1234567", "", "#", " #12345",
                            "#12 456", "x123456", "##12345"})
        EXPECT_FALSE(IsHtmlColor(bad)) << bad;
}

TEST_F(AppearanceControlsTest, AColourShowsAsTipAndTextAndNotifiesAtOnce) {
    ColorButton button("Panel Color", dialog);
    int notices = 0;
    button.colorChanged.connect([&] { ++notices; });
    EXPECT_EQ(button.color(), Color::fromRgb(0, 0, 0));
    // The colour's three bytes appear in the tip and the text as two upper-case hex digits each,
    // and one change gives one notice.
    button.setColor(Color::fromRgb(0x12, 0xAB, 0x56));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(button.tip(), "#12AB56");
    EXPECT_EQ(button.text(), "#12AB56");
    EXPECT_EQ(button.defaultHeight(), int(18 * dialog.scaleUIX()));
    EXPECT_EQ(button.accessibilityId(), 3);
}

TEST_F(AppearanceControlsTest, ControlCCopiesAndControlVTakesOnlyAnHtmlColour) {
    ColorButton button("Panel Color", dialog);
    button.setColor(Color::fromRgb(0x12, 0xAB, 0x56));
    key(button, 'C', ui::kModifierCtrl);
    EXPECT_EQ(testApp.services().clipboard, "#12AB56");

    struct Case {
        std::string pasted;
        Color result;
    };
    // The button keeps its colour from case to case, so a refused text is expected to leave the
    // last accepted colour. The trailing space in the last case is not trimmed, so green stays.
    // Lower-case digits are accepted.
    const Case cases[] = {
        {"#FF0080", Color::fromRgb(0xFF, 0x00, 0x80)},
        {"#12G456", Color::fromRgb(0xFF, 0x00, 0x80)},
        {"1234567", Color::fromRgb(0xFF, 0x00, 0x80)},
        {"#123", Color::fromRgb(0xFF, 0x00, 0x80)},
        {"#00ff00", Color::fromRgb(0x00, 0xFF, 0x00)},
        {"#0000FF ", Color::fromRgb(0x00, 0xFF, 0x00)},
    };
    for (const Case& c : cases) {
        testApp.services().clipboard = c.pasted;
        key(button, 'V', ui::kModifierCtrl);
        EXPECT_EQ(button.color(), c.result) << c.pasted;
    }
    // Without Control the letters do nothing.
    testApp.services().clipboard = "#123456";
    key(button, 'V');
    EXPECT_EQ(button.color(), Color::fromRgb(0x00, 0xFF, 0x00));
}

TEST_F(AppearanceControlsTest, AClickAsksForAColourAndTakesItOnlyOnOk) {
    ColorButton button("Panel Color", dialog);
    dialog.showWindow(true);
    button.setColor(Color::fromRgb(10, 20, 30));
    std::string title;
    // Queued before the click, because the click does not return until the picker has been ended.
    later([&] {
        auto* picker = dynamic_cast<ColorDlg*>(ui::getWindow(app().activeDialogId()));
        ASSERT_NE(picker, nullptr);
        title = picker->windowTitle();
        picker->endDialog(ui::ModalCancel);
    });
    button.clickSignal();
    EXPECT_EQ(title, "Panel Color");
    // Cancelling leaves the old colour; the second round changes the three values, ends with OK
    // and the new colour is taken.
    EXPECT_EQ(button.color(), Color::fromRgb(10, 20, 30));

    later([&] {
        auto* picker = dynamic_cast<ColorDlg*>(ui::getWindow(app().activeDialogId()));
        ASSERT_NE(picker, nullptr);
        picker->edit(ColorDlg::Red).setValue(255);
        picker->edit(ColorDlg::Green).setValue(0);
        picker->edit(ColorDlg::Blue).setValue(0);
        picker->endDialog(ui::ModalOk);
    });
    button.clickSignal();
    EXPECT_EQ(button.color(), Color::fromRgb(255, 0, 0));
}

TEST_F(AppearanceControlsTest, TheSwatchIsOutlinedInTheAccentColourOnlyWhenFocused) {
    app().setTheme(ui::FlatTheme);
    ColorButton button("Panel Color", dialog);
    button.setColor(Color::fromRgb(10, 20, 30));
    RecordingPainter plain;
    button.draw(plain.painter(), {0, 0, 60, 18});
    dialog.setFocusWidget(&button);
    RecordingPainter focused;
    button.draw(focused.painter(), {0, 0, 60, 18});
    // The same square-cornered swatch both times; only the outline's colour differs.
    EXPECT_EQ(plain.described(),
              (std::vector<std::string>{"fill rounded 0.5 0.5 59 17 0",
                                        "stroke rounded 0.5 0.5 59 17 0 w=1 square"}));
    // The described calls leave the colour out, so they match in both states; the outline's colour
    // is compared on the last call instead.
    EXPECT_EQ(focused.described(), plain.described());
    EXPECT_EQ(PenColor(focused.calls().back()), button.colorSettings().accentColor());
    EXPECT_NE(PenColor(plain.calls().back()), button.colorSettings().accentColor());
    EXPECT_EQ(PenColor(plain.calls().front()), Color::fromRgb(10, 20, 30));
    // The button has a text, as another test checks, but does not paint it on the swatch.
    EXPECT_TRUE(texts(button, {0, 0, 60, 18}).empty());
}

TEST_F(AppearanceControlsTest, TheFontSizeStopsAt48AndAt12) {
    FontCtrl control("Application Font", dialog);
    EXPECT_EQ(control.font(), app().font());
    EXPECT_EQ(control.text(), "Fake Sans 12pt");
    struct Case {
        int start;
        std::vector<int> deltas;
        int result;
    };
    // The size is held within 12 to 48 whatever the step: 47 with three steps up stops at 48, and
    // 20 - 30 ends at 12. The weight of 700 must survive the change.
    const Case cases[] = {
        {47, {1, 1, 1}, 48}, {48, {5}, 48},   {12, {-1}, 12},
        {13, {-1, -1}, 12},  {20, {-30}, 12}, {14, {-1}, 13},
    };
    for (const Case& c : cases) {
        control.setFont(ui::Font("Fake Sans", c.start, 700));
        for (int delta : c.deltas)
            control.changeSize(delta);
        EXPECT_EQ(control.font(), ui::Font("Fake Sans", c.result, 700)) << c.start;
    }
}

TEST_F(AppearanceControlsTest, ArrowsPlusAndMinusStepTheSizeOnlyWithoutModifiers) {
    FontCtrl control("Application Font", dialog);
    int notices = 0;
    control.fontChanged.connect([&] { ++notices; });
    struct Case {
        int code;
        int modifiers;
        int size;
    };
    // The size carries over from row to row, starting at 12: up to 15 in three steps and back to
    // 12 in three. The last four rows change nothing, since a modifier is held or the key has no
    // meaning here.
    const Case cases[] = {
        {'+', 0, 13},
        {ui::Key_Up, 0, 14},
        {ui::Key_Right, 0, 15},
        {'-', 0, 14},
        {ui::Key_Left, 0, 13},
        {ui::Key_Down, 0, 12},
        {ui::Key_Up, ui::kModifierShift, 12},
        {'+', ui::kModifierCtrl, 12},
        {ui::Key_Up, ui::kModifierAlt, 12},
        {'A', 0, 12},
    };
    for (const Case& c : cases) {
        key(control, c.code, c.modifiers);
        EXPECT_EQ(control.font().size, c.size) << c.code << " " << c.modifiers;
    }
    // Six of the ten keys changed the size, and the ignored ones sent no notice.
    EXPECT_EQ(notices, 6);
    EXPECT_EQ(control.text(), "Fake Sans 12pt");
}

TEST_F(AppearanceControlsTest, TheWheelTakesTheFocusAndStepsTheSize) {
    FontCtrl control("Application Font", dialog);
    MouseEvent event;
    // The direction of the wheel counts, not the amount: a delta of 3 is still one step, from 12
    // to 13. Two steps down then stop at the lower limit of 12, and a delta of 0 does nothing.
    event.delta = 3;
    control.onMouseWheel(event);
    EXPECT_EQ(dialog.focusWidget(), &control);
    EXPECT_EQ(control.font().size, 13);
    event.delta = -1;
    control.onMouseWheel(event);
    control.onMouseWheel(event);
    EXPECT_EQ(control.font().size, 12);
    event.delta = 0;
    control.onMouseWheel(event);
    EXPECT_EQ(control.font().size, 12);
}

TEST_F(AppearanceControlsTest, TheHeightFollowsTheControlsOwnFont) {
    FontCtrl control("Application Font", dialog);
    const float u = control.scaleUIX();
    // The two parts are cut to whole pixels separately and then added. The unit comes from the
    // control's own font, so a larger font makes the control taller.
    EXPECT_EQ(control.defaultHeight(), int(22 * u) + int(4 * u));
    control.setFont(ui::Font("Fake Sans", 40, 400));
    const float big = control.scaleUIX();
    EXPECT_GT(big, u);
    EXPECT_EQ(control.defaultHeight(), int(22 * big) + int(4 * big));
}

TEST_F(AppearanceControlsTest, TheFontShowsLeftAlignedInsideTheWindowUnitInset) {
    // An application font that measures nothing keeps the dialog's unit at 1.
    app().setFont(ui::Font("Fake Sans", 0, 400));
    // The dialog was built before the font changed, so it has to be told to work out its unit
    // again.
    dialog.uixChanged();
    FontCtrl control("Application Font", dialog);
    control.setFont(ui::Font("Fake Sans", 14, 400));
    const float w = dialog.scaleUIX();
    // With a unit of 1 the sides are int(2.86) = 2 and int(2) = 2, so the text starts at x = 4.
    // The unit is the dialog's; the control's own font of 14 must not widen the inset.
    const int side = int(2.86f * w), edge = int(2 * w);
    RecordingPainter recorder;
    control.draw(recorder.painter(), {0, 0, 200, 30});
    std::vector<const PaintCall*> drawn;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text")
            drawn.push_back(&call);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->text, "Fake Sans 14pt");
    ASSERT_GE(drawn[0]->values.size(), 4u);
    EXPECT_EQ(drawn[0]->values[0], float(side + edge));
}

TEST_F(AppearanceControlsTest, AClickAsksForAFontAndTakesItOnlyOnOk) {
    FontCtrl control("Application Font", dialog);
    dialog.showWindow(true);
    later([&] {
        auto* picker = dynamic_cast<FontDlg*>(ui::getWindow(app().activeDialogId()));
        ASSERT_NE(picker, nullptr);
        // A different row is selected before the cancel, so the unchanged 12 shows that the choice
        // was thrown away.
        picker->sizeList().setCurSel(20, {20});
        picker->endDialog(ui::ModalCancel);
    });
    control.clickSignal();
    EXPECT_EQ(control.font(), ui::Font("Fake Sans", 12, 400));

    later([&] {
        auto* picker = dynamic_cast<FontDlg*>(ui::getWindow(app().activeDialogId()));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "Application Font");
        // Row 8 of the size list gives 20 points here, and after OK the control takes it.
        picker->sizeList().setCurSel(8, {8});
        picker->endDialog(ui::ModalOk);
    });
    control.clickSignal();
    EXPECT_EQ(control.font(), ui::Font("Fake Sans", 20, 400));
}

} // namespace
} // namespace kvtest
