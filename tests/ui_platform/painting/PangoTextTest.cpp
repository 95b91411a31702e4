/*
 * Checks how text is measured and drawn through Pango, mostly by comparing canvases rather than
 * stored pictures. Draw paints black text into a canvas, and the tests then look at the bounds of
 * the ink, at its amount in a region, or at whether two canvases match. Expected values come from
 * a second drawing or from Inter's line height at 12 points, so the numbers hold for that font
 * only. The rest covers font registration, conversion to and from Pango's descriptions, and the
 * font files written to the temporary folder.
 */
#include "ui_platform/painting/PangoText.h"
#include "core/files/Files.h"
#include "support/gtk/Canvas.h"
#include "support/gtk/GtkComplaints.h"
#include "ui/painting/TextMetrics.h"
#include "ui/painting/UiUnits.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using kvtest::Canvas;

namespace {

const Color kBlack = Color::fromRgb(0, 0, 0);
// Most expected numbers below rest on this size: its line is 14.52 high, which takes up 15 whole
// pixels.
const ui::Font kInter("Inter", 12, 400);

// Draws the text in black into a canvas of the size.
void Draw(Canvas& canvas, ui::Rect r, std::string_view text, uint32_t align, uint32_t mode = 0,
          const ui::Font& font = kInter, uint32_t underline = 0) {
    // Font and colour are painter state that drawText picks up, so both are set before the text is
    // drawn.
    canvas.painter().setFont(font);
    canvas.painter().setColor(kBlack);
    canvas.painter().drawText(r, text, ui::TextAlign(align), {underline, mode, 0});
}

// Comparing alpha alone is enough because Draw paints in black. The loops run over a's size, so
// both canvases must be equally large.
bool SamePixels(Canvas& a, Canvas& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y).a != b.at(x, y).a)
                return false;
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class PangoText : public ::testing::Test {
protected:
    // GoogleTest runs this before each test body, so painting is installed before the first Canvas
    // is made.
    void SetUp() override { kvtest::InstallPainting(); }
};

} // namespace

TEST_F(PangoText, TheShippedFontRegistersEveryWeight) {
    ASSERT_FALSE(res::Inter_VariableFont_slnt_wght_ttf.empty());
    EXPECT_EQ(ui::RegisterFontFile(res::Inter_VariableFont_slnt_wght_ttf), "Inter");
    std::set<int> weights;
    // A null configuration means the current one, and FcSetApplication limits the list to fonts
    // the program added, so an Inter installed on the system can't satisfy the test. Fontconfig
    // owns the set and the strings read from it; neither is freed here.
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    ASSERT_NE(fonts, nullptr);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        int weight = 0;
        // An entry whose weight is a range, as a variable font may have, gives a type mismatch for
        // an integer and is passed over. The set also merges entries that differ only in slant.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == "Inter" &&
            FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch)
            weights.insert(weight);
    }
    EXPECT_EQ(weights, (std::set<int>{FC_WEIGHT_THIN, FC_WEIGHT_EXTRALIGHT, FC_WEIGHT_LIGHT,
                                      FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM, FC_WEIGHT_DEMIBOLD,
                                      FC_WEIGHT_BOLD, FC_WEIGHT_EXTRABOLD, FC_WEIGHT_BLACK}));
}

TEST_F(PangoText, SelectingTheShippedFontGivesInterAtTheSizeAndWeight) {
    Canvas canvas(10, 10);
    canvas.painter().selectFont(res::Inter_VariableFont_slnt_wght_ttf, 14, 700);
    EXPECT_EQ(canvas.painter().font(), ui::Font("Inter", 14, 700));
}

TEST_F(PangoText, BoldDrawsBolder) {
    Canvas regular(200, 30);
    Draw(regular, {0, 0, 200, 30}, "Hamburgefonstiv", 0x11);
    Canvas bold(200, 30);
    // The argument is an amount added to kInter's 400, not a weight of its own: 300 has to come
    // out bolder than regular, and 500 bolder still.
    Draw(bold, {0, 0, 200, 30}, "Hamburgefonstiv", 0x11, 0, kInter.weighted(300));
    EXPECT_GT(double(bold.ink()), 1.25 * double(regular.ink()));
    Canvas black(200, 30);
    Draw(black, {0, 0, 200, 30}, "Hamburgefonstiv", 0x11, 0, kInter.weighted(500));
    EXPECT_GT(black.ink(), bold.ink());
}

TEST_F(PangoText, MeasuresInPointsAtSeventyTwoDotsPerInch) {
    // 12 points = 12 pixels: Inter's line is 1.21 em, so 15 high (20 at 96 dpi).
    EXPECT_EQ(GetFontHeight(1, kInter), 15);
    // The limits are one and two em at 12 pixels per em. The checks after it expect the width to
    // double both with the text repeated and with the size doubled, give or take half a pixel for
    // rounding.
    const float abc = GetTextWidthF(1, kInter, "abc");
    EXPECT_GT(abc, 12);
    EXPECT_LT(abc, 24);
    EXPECT_NEAR(GetTextWidthF(1, kInter, "abcabc"), 2 * abc, 0.5);
    EXPECT_NEAR(GetTextWidthF(1, ui::Font("Inter", 24, 400), "abc"), 2 * abc, 0.5);
    EXPECT_EQ(GetTextWidthF(1, kInter, ""), 0);
    // The sum is rounded, not each line: 3 * 14.52 = 43.56 gives 44, where three rounded lines
    // would give 45.
    const ui::Size wrapped = GetWrapTextSize(1, kInter, "one two three four five six", 60);
    EXPECT_LE(wrapped.width, 60);
    // Three lines of Inter's 14.52, rounded up.
    EXPECT_EQ(wrapped.height, std::ceil(3 * ui::MeasureLine(kInter, "x").height));
}

// In the alignment values the low digits 1, 2 and 4 put the text at the left, centre and right,
// while 0x08, 0x10 and 0x40 put it at the top, middle and bottom. So 0x12 is centred both ways and
// 0x41 is bottom left.
TEST_F(PangoText, SingleLinesSitWhereTheirFlagsSay) {
    Canvas centred(100, 30);
    Draw(centred, {0, 0, 100, 30}, "abc", 0x12);
    // The bounds are optional and are read without a check here, so the drawing must have left
    // some ink.
    const ui::Rect c = *centred.inkBounds();
    EXPECT_NEAR(c.x + c.width / 2, 50, 1.5);
    // The slack is wider than for x because the line is what gets centred, and the ink of "abc"
    // doesn't fill its line evenly.
    EXPECT_NEAR(c.y + c.height / 2, 15, 3);

    Canvas right(100, 30);
    Draw(right, {0, 0, 100, 30}, "abc", 0x14);
    const ui::Rect r = *right.inkBounds();
    EXPECT_LE(r.x + r.width, 100);
    EXPECT_GE(r.x + r.width, 97);

    Canvas top(100, 30);
    Draw(top, {0, 0, 100, 30}, "Ab", 0x09);
    EXPECT_LE(top.inkBounds()->y, 4);
    EXPECT_LE(top.inkBounds()->x, 1);
    Canvas bottom(100, 30);
    Draw(bottom, {0, 0, 100, 30}, "Ab", 0x41);
    // A line of 15 at the bottom of a height of 30 begins at 15, so no ink may be above that.
    EXPECT_GE(bottom.inkBounds()->y, 15);
}

// The rectangle spans 10 to 30. Plain centring would push the long text out on both sides, so ink
// from 10 on shows that it was moved to the left edge, and ink ending by 30 shows the cut.
TEST_F(PangoText, TextWiderThanItsRectangleStartsAtTheLeftAndIsCut) {
    Canvas canvas(60, 30);
    Draw(canvas, {10, 0, 20, 30}, "abcdefghijkl", 0x12);
    const ui::Rect ink = *canvas.inkBounds();
    EXPECT_LE(ink.x, 11);
    EXPECT_GE(ink.x, 10);
    EXPECT_LE(ink.x + ink.width, 30);
    EXPECT_GE(ink.x + ink.width, 28);
}

TEST_F(PangoText, EllipsesKeepTheTextInsideItsRectangle) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    Canvas cut(200, 30);
    Draw(cut, {0, 0, 60, 30}, text, 0x11, ui::TextClip);
    Canvas end(200, 30);
    Draw(end, {0, 0, 60, 30}, text, 0x11, ui::TextEllipsisEnd);
    Canvas middle(200, 30);
    Draw(middle, {0, 0, 60, 30}, text, 0x11, ui::TextEllipsisMiddle);
    for (Canvas* c : {&end, &middle}) {
        const ui::Rect ink = *c->inkBounds();
        EXPECT_LE(ink.x + ink.width, 60);
        // The shortened text must still use most of the 60 pixels, so dropping far too many
        // letters fails too.
        EXPECT_GE(ink.x + ink.width, 45);
        EXPECT_NE(c->ink(), cut.ink());
    }
    // Both keep the start; the end differs.
    EXPECT_EQ(end.ink(0, 0, 20, 30), cut.ink(0, 0, 20, 30));
    EXPECT_EQ(middle.ink(0, 0, 20, 30), cut.ink(0, 0, 20, 30));
    // The numbers given to ink are edges, not a size. Between 40 and 60 one canvas has its
    // ellipsis and the other the last letters of the alphabet.
    EXPECT_NE(end.ink(40, 0, 60, 30), middle.ink(40, 0, 60, 30));
    // A text that fits shows whole, as with clipping.
    Canvas fits(200, 30);
    Draw(fits, {0, 0, 200, 30}, text, 0x11, ui::TextEllipsisEnd);
    Canvas plain(200, 30);
    Draw(plain, {0, 0, 200, 30}, text, 0x11, ui::TextClip);
    EXPECT_EQ(fits.ink(), plain.ink());
}

TEST_F(PangoText, WrappedTextShowsOnlyTheLinesThatFit) {
    const std::string text = "one two three four five six seven eight";
    Canvas all(80, 200);
    Draw(all, {0, 0, 60, 200}, text, 0x09, ui::TextWrap);
    const ui::Rect ink = *all.inkBounds();
    EXPECT_LE(ink.x + ink.width, 61);
    // Three lines take 45; the 5 taken off allows for the empty space above the first letters and
    // below the last.
    EXPECT_GT(ink.height, 3 * 15 - 5);
    Canvas two(80, 200);
    Draw(two, {0, 0, 60, 35}, text, 0x09, ui::TextWrap); // room for two lines of 15
    const ui::Rect twoInk = *two.inkBounds();
    EXPECT_LE(twoInk.y + twoInk.height, 30);
    // A third line would end near 45, past the height of 35, and must be left out whole. Equal ink
    // with the top 30 pixels of the full drawing proves that no slice of it shows.
    EXPECT_EQ(two.ink(), all.ink(0, 0, 80, 30));
}

TEST_F(PangoText, FadeOutDimsTheLastLineHeightOfTheRectangle) {
    // Forty wide letters overflow the 100 pixels by far, so the text reaches through the whole
    // fading zone.
    const std::string text(40, 'm');
    Canvas plain(100, 20);
    Draw(plain, {0, 0, 100, 20}, text, 0x11, ui::TextClip);
    Canvas faded(100, 20);
    Draw(faded, {0, 0, 100, 20}, text, 0x11, ui::TextFade);
    // The zone is 15 wide (the line height): 85 to 100.
    EXPECT_EQ(faded.ink(0, 0, 84, 20), plain.ink(0, 0, 84, 20));
    // A straight ramp from 85 to 100 would leave about 0.73 of the ink at 89 and 0.17 at 97.5,
    // which is under both limits. The last check makes sure that the dimming grows towards the
    // edge.
    EXPECT_LT(double(faded.ink(86, 0, 92, 20)), 0.9 * double(plain.ink(86, 0, 92, 20)));
    EXPECT_LT(double(faded.ink(95, 0, 100, 20)), 0.3 * double(plain.ink(95, 0, 100, 20)));
    EXPECT_GT(faded.ink(86, 0, 92, 20), faded.ink(95, 0, 100, 20));
}

// The letters of "abc" have no descenders, so their ink ends at the baseline and a line below it
// must extend the bounds.
TEST_F(PangoText, UnderlineAddsALineUnderTheText) {
    Canvas plain(100, 30);
    Draw(plain, {0, 0, 100, 30}, "abc", 0x11);
    Canvas underlined(100, 30);
    Draw(underlined, {0, 0, 100, 30}, "abc", 0x11, 0, kInter, 1);
    const ui::Rect a = *plain.inkBounds();
    const ui::Rect b = *underlined.inkBounds();
    EXPECT_GT(b.y + b.height, a.y + a.height);
}

// A text stored by another program in Latin-1 (a sound's or a file's name) is drawn and
// measured as its readable form, in every mode, and Pango is never handed bytes it refuses.
TEST_F(PangoText, BytesThatAreNoUtf8DrawAndMeasureAsTheirLatin1Characters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string readable;
    };
    // Each Latin-1 byte from 0x80 up becomes two bytes in UTF-8, as FC becomes C3 BC. A hex escape
    // runs on for as long as hex digits follow, so a letter from a to f right after one would be
    // swallowed; the g in the first case ends it.
    const Case cases[] = {
        {"a name", "Fl\xFCgel", "Fl\xC3\xBCgel"},
        {"a file's name", "Fl\xFCgel.slibkv", "Fl\xC3\xBCgel.slibkv"},
        {"a foreign byte at the end", "ab\xFF", "ab\xC3\xBF"},
        {"two lines", "Caf\xE9\nZw\xF6lf", "Caf\xC3\xA9\nZw\xC3\xB6lf"},
    };
    const uint32_t modes[] = {0, ui::TextEllipsisEnd, ui::TextEllipsisMiddle, ui::TextWrap};
    // Created ahead of the measuring and drawing, so that complaints from either are counted.
    kvtest::GtkComplaints complaints(kvtest::GtkComplaints::EveryDomain);
    for (const Case& c : cases) {
        EXPECT_EQ(GetTextWidthF(1, kInter, c.bytes), GetTextWidthF(1, kInter, c.readable))
            << c.what;
        EXPECT_EQ(GetWrapTextSize(1, kInter, c.bytes, 30),
                  GetWrapTextSize(1, kInter, c.readable, 30))
            << c.what;
        for (uint32_t mode : modes) {
            Canvas shown(120, 40);
            Draw(shown, {0, 0, 120, 40}, c.bytes, 0x11, mode);
            Canvas expected(120, 40);
            Draw(expected, {0, 0, 120, 40}, c.readable, 0x11, mode);
            // Two blank canvases would match as well, so the readable form must have left ink.
            EXPECT_GT(expected.ink(), 0) << c.what;
            EXPECT_TRUE(SamePixels(shown, expected)) << c.what << ", mode " << mode;
        }
    }
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}

TEST_F(PangoText, UnknownFamiliesFallBackToAFace) {
    EXPECT_GT(GetTextWidthF(1, ui::Font("No Such Family 123", 12, 400), "abc"), 0);
    EXPECT_GT(GetTextWidthF(1, ui::Font(".hidden", 12, 400), "abc"), 0);
}

TEST_F(PangoText, BaseUnitScalesTheDefaultFontToOnePointOhNine) {
    InitUIX();
    EXPECT_GT(BaseSizeUIX().width, 100);
    EXPECT_FLOAT_EQ(ui::UIXScaleForFont(ui::Font(), 1.0f), 1.09f);
}

TEST_F(PangoText, FontsMapToPangoDescriptionsAndBack) {
    // 450 lies between the named weights, so getting it back shows that the weight isn't snapped
    // to one of them.
    const ui::Font font("Inter", 13, 450);
    PangoFontDescription* d = ui::to_pango(font, "Sans");
    EXPECT_EQ(ui::from_pango(d), font);
    pango_font_description_free(d);
    // A family that starts with a dot is replaced by the fallback given, while size and weight
    // stay.
    PangoFontDescription* hidden = ui::to_pango(ui::Font(".SF NS", 11, 1000), "Sans");
    EXPECT_EQ(ui::from_pango(hidden), ui::Font("Sans", 11, 1000));
    pango_font_description_free(hidden);
    EXPECT_EQ(ui::from_pango(nullptr), ui::Font());
}

TEST_F(PangoText, EachDistinctFontFileIsWrittenOnceToTheTemporaryFolder) {
    // Other tests in this process may have written fonts before, and the
    // temporary folder goes when their application ends: count from here.
    const auto fontFiles = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(AppTempFolder()))
            count += entry.path().filename().string().starts_with("font_");
        return count;
    };
    Buffer italic;
    if (!italic.fromFile("/usr/share/fonts/opentype/inter/Inter-Italic.otf"))
        GTEST_SKIP() << "fonts-inter is not installed";
    const int before = fontFiles();
    Canvas canvas(10, 10);
    canvas.painter().selectFont(italic, 12, 400);
    canvas.painter().selectFont(italic, 13, 400);
    EXPECT_EQ(canvas.painter().font(), ui::Font("Inter", 13, 400));
    // At most one, since an earlier test may have written this very file already. Two sizes of the
    // same bytes must not give two files.
    EXPECT_LE(fontFiles(), before + 1);
    // Bytes that are no font are written but give no face: the font stays.
    Buffer junk;
    junk.fromString("00 01 02 03");
    // Counted again after the italic, so that the exact rise of one below belongs to the junk
    // bytes alone.
    const int withItalic = fontFiles();
    canvas.painter().selectFont(junk, 20, 700);
    EXPECT_EQ(canvas.painter().font(), ui::Font("Inter", 13, 400));
    EXPECT_EQ(fontFiles(), withItalic + 1);
}

TEST_F(PangoText, TheDefaultFaceIsTheDesktopsInterfaceFont) {
    EXPECT_FALSE(DefaultFontFace().empty());
    EXPECT_EQ(ui::Font().family, DefaultFontFace());
}
