/*
 * Checks how a panel label measures itself, which colour, weight and position its title is painted
 * with, and how it appears to accessibility. Each drawing test builds a label from a LabelInfo,
 * paints it into one fixed rectangle under a chosen theme and looks through the recorded paint
 * calls. Texts() narrows these to the texts, each paired with the area it was laid out in. The
 * flags on rig.panel (layout, grayed, ghost) stand for the state of the surrounding panel, and the
 * label's result depends on them as well as on its own record.
 */
#include "ui/widgets/Label.h"
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiLabel.h"
#include "support/ui/RecordingPainter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"

namespace kvtest {
namespace {

const ui::Rect kArea{0, 0, 120, 22};

class LabelTest : public CtrlTest {
protected:
    MidiLabel& label(const LabelInfo& info) { return rig.panel.make<MidiLabel>(rig.window, info); }
    // The label drawn into kArea in the theme: every primitive.
    std::vector<PaintCall> draw(MidiLabel& l, int theme = ui::RoundedTheme) {
        // The theme belongs to the application and outlives this call, so each drawing sets its
        // own and doesn't depend on the one before.
        rig.app.app().setTheme(theme);
        RecordingPainter recorder;
        l.draw(recorder.painter(), kArea);
        return recorder.calls();
    }
    // The texts drawn, each with the rectangle it was laid out in (the painter clips to it;
    // the text call itself carries the line's own box) in its values.
    static std::vector<PaintCall> Texts(const std::vector<PaintCall>& calls) {
        std::vector<PaintCall> texts;
        // The latest clip applies to the texts that follow it. A text with no clip before it gets
        // an empty list.
        std::vector<float> area;
        for (const PaintCall& call : calls) {
            if (call.op == "clip")
                area = call.values;
            if (call.op == "text") {
                texts.push_back(call);
                texts.back().values = area;
            }
        }
        return texts;
    }
    // The width of the text alone, as a plain label of the toolkit measures it.
    int textWidth(const std::string& text) { return ui::Label(text, rig.window).defaultWidth(); }
};

LabelInfo Titled(const std::string& title) {
    LabelInfo info;
    info.title = title;
    return info;
}

struct WidthCase {
    const char* name;
    ui::Direction direction;
    bool header;
    int width; // as the record holds it, already in units
    // True where the text's own width is expected and the width field must be ignored.
    bool textWide;
};

class LabelWidth : public LabelTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(LabelWidth, FollowsTheItemOnlyInARowOrForAHeader) {
    const WidthCase& c = GetParam();
    rig.panel.layout = c.direction;
    LabelInfo info = Titled("Reverb depth");
    info.header = c.header;
    info.width = c.width;
    // If the text happened to measure 70, a label that took the wrong width would still pass.
    ASSERT_NE(textWidth("Reverb depth"), 70) << "the cases must tell the two widths apart";
    const int expected = c.textWide ? textWidth("Reverb depth") : c.width;
    EXPECT_EQ(label(info).defaultWidth(), expected);
}

// The last argument builds the test names. googletest needs them unique and made of letters,
// digits or underscores, so the names in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Panels, LabelWidth,
    testing::Values(WidthCase{"VerticalIgnoresTheWidth", ui::Vertical, false, 70, true},
                    WidthCase{"HorizontalTakesIt", ui::Horizontal, false, 70, false},
                    WidthCase{"HeaderTakesIt", ui::Vertical, true, 70, false},
                    WidthCase{"HorizontalWithoutWidthIsTheText", ui::Horizontal, false, 0, true}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, AHeaderIsDrawnBoldOnTheHeaderBandFiveUnitsIn) {
    LabelInfo info = Titled("Effects");
    info.header = true;
    MidiLabel& l = label(info);
    const std::vector<PaintCall> calls = draw(l);
    ASSERT_FALSE(calls.empty());
    // The band must be painted first, or it would cover the title. The first four values are its
    // rectangle; the call may carry more after them.
    EXPECT_EQ(calls.front().op, "fill");
    ASSERT_GE(calls.front().values.size(), 4u);
    EXPECT_EQ(std::vector<float>(calls.front().values.begin(), calls.front().values.begin() + 4),
              (std::vector<float>{0, 0, 120, 22}));
    EXPECT_EQ(calls.front().paint, ui::Brush(ui::ColorBrush{l.colorSettings().headerColor()}));

    const std::vector<PaintCall> texts = Texts(calls);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Effects");
    EXPECT_EQ(texts[0].values, (std::vector<float>{5, 0, 120, 22}));
    // Compared with the label's own font and not with a fixed number: a weight of 400 must come
    // out as 700.
    EXPECT_EQ(texts[0].run.font.weight, l.font().weight + 300);
    EXPECT_EQ(texts[0].run.color, l.colorSettings().headerTextColor());
    EXPECT_EQ(texts[0].run.align, uint32_t(ui::TextLeft));
}

TEST_F(LabelTest, APlainLabelStartsOneUnitInAndOneUnitLower) {
    MidiLabel& l = label(Titled("Level"));
    const std::vector<PaintCall> calls = draw(l);
    const std::vector<PaintCall> texts = Texts(calls);
    for (const PaintCall& call : calls)
        EXPECT_NE(call.op, "fill") << "no band behind a plain label";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].values, (std::vector<float>{1, 1, 120, 21}));
    EXPECT_EQ(texts[0].run.font.weight, l.font().weight);
    EXPECT_EQ(texts[0].run.color, l.colorSettings().panelTextColor());
}

struct AlignCase {
    bool center;
    bool ralign;
    float x;
    uint32_t align;
};

class LabelAlignment : public LabelTest, public testing::WithParamInterface<AlignCase> {};

// The two flags act apart: ralign decides the alignment, while center takes away the indent even
// when ralign wins. With both set the text is right-aligned, yet its area starts at 0 and not at
// 1.
TEST_P(LabelAlignment, RightWinsOverCentredAndACentredTextIsNotIndented) {
    LabelInfo info = Titled("Pan");
    info.center = GetParam().center;
    info.ralign = GetParam().ralign;
    const std::vector<PaintCall> texts = Texts(draw(label(info)));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].values.at(0), GetParam().x);
    EXPECT_EQ(texts[0].run.align, GetParam().align);
}

INSTANTIATE_TEST_SUITE_P(Flags, LabelAlignment,
                         testing::Values(AlignCase{false, false, 1, ui::TextLeft},
                                         AlignCase{true, false, 0, ui::TextHCenter},
                                         AlignCase{false, true, 1, ui::TextRight},
                                         AlignCase{true, true, 0, ui::TextRight}));

TEST_F(LabelTest, ABoldLabelIsEmbossedOnlyWhileActive) {
    LabelInfo info = Titled("Tone");
    info.bold = true;
    MidiLabel& l = label(info);
    // Read before the panel is greyed, as the base for the faded colour expected further down.
    const Color text = l.colorSettings().panelTextColor();

    const std::vector<PaintCall> active = Texts(draw(l, ui::ThreeDTheme));
    ASSERT_EQ(active.size(), 2u) << "shadow, then the text";
    // The shadow is half-transparent black and comes first, so that the text lies on top of it.
    EXPECT_EQ(active[0].run.color, Color::fromRgb(0, 0, 0, 128));
    EXPECT_EQ(active[1].run.color, text);

    rig.panel.grayed = true;
    const std::vector<PaintCall> grayed = Texts(draw(l, ui::ThreeDTheme));
    ASSERT_EQ(grayed.size(), 1u) << "no emboss on a greyed panel";
    EXPECT_EQ(grayed[0].run.color, ui::WithAlphaTimes(text, 96.0f / 255.0f));
    // Full opacity times 96/255 gives 96, so this also requires the panel's text colour to be
    // opaque.
    EXPECT_EQ(grayed[0].run.color.alpha(), 96);

    // Undone first, so that the disabled state alone has to stop the emboss.
    rig.panel.grayed = false;
    l.widget()->setEnabled(false);
    EXPECT_EQ(Texts(draw(l, ui::ThreeDTheme)).size(), 1u) << "nor on a disabled label";
}

// The colours rank in this order: the header's, then the widget's own, then the panel's. The last
// label has neither of the first two and no visible panel, which leaves the window's text colour.
TEST_F(LabelTest, TheWidgetsOwnTextColourWinsOverThePanelsButNotOverAHeaders) {
    MidiLabel& l = label(Titled("Level"));
    const Color own = Color::fromRgb(200, 10, 10);
    l.textColor = [own] { return own; };
    EXPECT_EQ(Texts(draw(l)).at(0).run.color, own);

    LabelInfo header = Titled("Effects");
    header.header = true;
    MidiLabel& h = label(header);
    h.textColor = [own] { return own; };
    EXPECT_EQ(Texts(draw(h)).at(0).run.color, h.colorSettings().headerTextColor());

    rig.panel.ghost = true;
    MidiLabel& off = label(Titled("Level"));
    EXPECT_EQ(Texts(draw(off)).at(0).run.color, off.colorSettings().textColor())
        << "off any visible panel: the window's text colour";
}

TEST_F(LabelTest, ShowsItsTitleAndIsSkippedByAccessibilityWithoutOne) {
    MidiLabel& named = label(Titled("Volume"));
    EXPECT_EQ(named.text(), "Volume");
    EXPECT_EQ(named.accessibilityId(), 1);
    // A title of a single space counts as no title and gets the same id 0 as an empty one.
    EXPECT_EQ(label(Titled(" ")).accessibilityId(), 0);
    EXPECT_EQ(label(Titled("")).accessibilityId(), 0);
}

} // namespace
} // namespace kvtest
