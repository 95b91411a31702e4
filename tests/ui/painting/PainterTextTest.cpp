#include "support/ui/FakePainting.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace {

const Color kInk = Color::fromRgb(10, 20, 30);

// Text through a recording painter with the fake engine: Fake Sans 12 is 6 points a character
// with lines 15 high; its ascender minus descender is 13.8, so centred lines move up by
// (13.8 - 15) x 0.75 = 0.9.
class PainterText : public ::testing::Test {
protected:
    PainterText() {
        m_rec.painter().setFont(ui::Font("Fake Sans", 12, 400));
        m_rec.painter().setColor(kInk);
    }

    Lines draw(ui::Rect r, std::string_view text, uint32_t align, uint32_t mode = 0,
               uint32_t underline = 0) {
        m_rec.clear();
        m_rec.painter().drawText(r, text, ui::TextAlign(align), {underline, mode, 0});
        return m_rec.described();
    }
    const kvtest::PaintCall& call(size_t i) const { return m_rec.calls().at(i); }

    kvtest::ScopedFakePainting m_painting;
    kvtest::RecordingPainter m_rec;
};

Lines Plain(const std::string& clip, const std::string& text) {
    return {"save", "clip " + clip, "text " + text, "restore"};
}

} // namespace

TEST_F(PainterText, SingleLinesArePlacedByTheirFlags) {
    struct Case {
        ui::Rect rect;
        uint32_t align;
        std::string layout;
    };
    for (const Case& c : {
             // Wider than the text: centred, left or right; centred vertically with the
             // baseline correction, or at the top or bottom.
             Case{{0, 0, 100, 30}, 0x12, "41 6.6 18 15"},
             Case{{0, 0, 100, 30}, 0x02, "41 6.6 18 15"},
             Case{{0, 0, 100, 30}, 0x11, "0 6.6 18 15"},
             Case{{0, 0, 100, 30}, 0x14, "82 6.6 18 15"},
             Case{{0, 0, 100, 30}, 0x09, "0 0 18 15"},
             Case{{5, 5, 100, 30}, 0x44, "87 20 18 15"},
             // Narrower: the text starts at the left edge and the clip cuts it.
             Case{{0, 0, 10, 30}, 0x12, "0 6.6 10 15"},
             Case{{0, 0, 10, 30}, 0x14, "0 6.6 10 15"},
         }) {
        const std::string clip = std::to_string(int(c.rect.x)) + " " +
                                 std::to_string(int(c.rect.y)) + " " +
                                 std::to_string(int(c.rect.width)) + " 30";
        EXPECT_EQ(draw(c.rect, "abc", c.align), Plain(clip, c.layout + " abc"))
            << "flags " << c.align;
    }
    EXPECT_EQ(call(2).run.mode, uint32_t(ui::TextClip));
    EXPECT_EQ(call(2).run.color, kInk);
    EXPECT_EQ(call(2).run.font, ui::Font("Fake Sans", 12, 400));
}

TEST_F(PainterText, SizesAreRoundedUpBeforePlacing) {
    m_rec.painter().setFont(ui::Font("Fake Sans", 13, 400)); // "abc" 19.5 wide, 16.25 high
    EXPECT_EQ(draw({0, 0, 100, 40}, "abc", 0x09), Plain("0 0 100 40", "0 0 20 17 abc"));
    EXPECT_EQ(draw({0, 0, 100, 40}, "abc", 0x42), Plain("0 0 100 40", "40 23 20 17 abc"));
}

TEST_F(PainterText, TheLowCentringCorrectsLessThanThePlainOne) {
    // A font whose line is 4 points taller than its ascender minus descender.
    m_painting.text().metrics = ui::FontMetrics{9, -2};
    const Lines none = draw({0, 0, 100, 30}, "abc", 0x01);
    const float plain = call(2).values[1];
    EXPECT_EQ(draw({0, 0, 100, 30}, "abc", 0x11), none);
    draw({0, 0, 100, 30}, "abc", 0x21);
    EXPECT_NEAR(call(2).values[1] - plain, 1.16f, 1e-5);
    EXPECT_FLOAT_EQ(plain, 7.5f - 3);
}

TEST_F(PainterText, FadeOutOverTheLastLineHeightInsideTheRectangle) {
    const std::string text(33, 'x'); // 198 wide, 15 high, into 100: fades over 85..100
    const Lines lines = draw({0, 0, 100, 30}, text, 0x12, ui::TextFade);
    EXPECT_EQ(lines, (Lines{"save", "clip 0 0 85 30", "text 0 6.6 198 15 " + text, "restore",
                            "save", "clip 85 0 15 30", "textClip 0 6.6 198 15 " + text,
                            "fill rect 85 0 15 30", "restore"}));
    Color clear = kInk;
    clear.setAlpha(0);
    EXPECT_EQ(call(7).paint,
              ui::Brush(ui::GradientBrush{{{0, kInk}, {1, clear}}, {85, 0}, {100, 0}}));
    // The text is drawn and clipped as plain text: the painter does the fading.
    EXPECT_EQ(call(2).run.mode, uint32_t(ui::TextClip));
}

TEST_F(PainterText, FadeOfATextThatFitsIsPlainText) {
    EXPECT_EQ(draw({0, 0, 100, 30}, "abc", 0x12, ui::TextFade),
              draw({0, 0, 100, 30}, "abc", 0x12, ui::TextClip));
}

TEST_F(PainterText, WrappedTextShowsAtMostTheRectanglesHeight) {
    m_rec.painter().setFont(ui::Font("Fake Sans", 16, 400)); // 8 a character, lines 20
    const std::string text = "aaaa bbbb cccc dddd";          // 4 lines of 40: 80 high
    struct Case {
        ui::Rect rect;
        uint32_t align;
        std::string layout;
    };
    for (const Case& c :
         {Case{{0, 0, 40, 50}, 0x09, "0 0 40 50"}, Case{{0, 0, 40, 50}, 0x12, "0 0 40 50"},
          Case{{0, 0, 40, 100}, 0x12, "0 10 40 80"}, Case{{0, 0, 40, 100}, 0x44, "0 20 40 80"},
          Case{{0, 0, 40, 100}, 0x01, "0 10 40 80"}}) {
        const std::string clip = "0 0 40 " + std::to_string(int(c.rect.height));
        EXPECT_EQ(draw(c.rect, text, c.align, ui::TextWrap), Plain(clip, c.layout + " " + text))
            << "flags " << c.align;
    }
    EXPECT_EQ(call(2).run.mode, uint32_t(ui::TextWrap));
    EXPECT_EQ(call(2).run.align, uint32_t(ui::TextLeft));
    draw({0, 0, 40, 100}, text, 0x12, ui::TextWrap);
    EXPECT_EQ(call(2).run.align, uint32_t(ui::TextHCenter));
    draw({0, 0, 40, 100}, text, 0x14, ui::TextWrap);
    EXPECT_EQ(call(2).run.align, uint32_t(ui::TextRight));
    draw({0, 0, 40, 100}, text, 0x10, ui::TextWrap);
    EXPECT_EQ(call(2).run.align, 0u);
}

TEST_F(PainterText, ModesAndUnderlineReachThePlatform) {
    struct Case {
        uint32_t mode;
        uint32_t drawn;
    };
    for (const Case c :
         {Case{ui::TextEllipsisEnd, ui::TextEllipsisEnd},
          Case{ui::TextEllipsisMiddle, ui::TextEllipsisMiddle}, Case{9, ui::TextClip}}) {
        draw({0, 0, 10, 30}, "abcdef", 0x11, c.mode);
        EXPECT_EQ(call(2).run.mode, c.drawn) << "mode " << c.mode;
        EXPECT_EQ(call(2).describe(), "text 0 6.6 10 15 abcdef");
        EXPECT_FALSE(call(2).run.underline);
    }
    draw({0, 0, 100, 30}, "abc", 0x11, 0, 3);
    EXPECT_TRUE(call(2).run.underline);
    draw({0, 0, 100, 30}, "abc", 0x11, 0, 2);
    EXPECT_FALSE(call(2).run.underline);
}

TEST_F(PainterText, NothingIsDrawnWithoutAreaTextOrAColourPen) {
    EXPECT_TRUE(draw({0, 0, 0, 30}, "abc", 0x12).empty());
    EXPECT_TRUE(draw({0, 0, 30, -1}, "abc", 0x12).empty());
    EXPECT_TRUE(draw({0, 0, 30, 30}, "", 0x12).empty());
    m_rec.painter().setHorizontalGradient({0, 0, 1, 1}, kInk, kInk);
    m_rec.painter().penFromBrush();
    EXPECT_TRUE(draw({0, 0, 30, 30}, "abc", 0x12).empty());
}

// A text another program stored in Latin-1 (a sound's name, a file's name) reaches the platform
// in its readable form and is placed by the width of that form, in every layout mode, and on
// both roads of the fade: the text drawn and the glyphs its end fades in.
TEST_F(PainterText, ATextInOtherBytesIsDrawnAndMeasuredInItsReadableForm) {
    struct Case {
        std::string bytes;
        std::string readable;
        uint32_t mode;
        Lines drawn; // the text calls as described
    };
    const std::string longName = "Fl\xC3\xBCgel Fl\xC3\xBCgel"; // 78 wide: fades over 45..60
    for (const Case& c : {
             Case{"Fl\xFCgel", "Fl\xC3\xBCgel", 0, {"text 0 6.6 36 15 Fl\xC3\xBCgel"}},
             Case{"Fl\xFCgel.slibkv",
                  "Fl\xC3\xBCgel.slibkv",
                  ui::TextEllipsisMiddle,
                  {"text 0 6.6 60 15 Fl\xC3\xBCgel.slibkv"}},
             Case{"ab\xFF", "ab\xC3\xBF", 0, {"text 0 6.6 18 15 ab\xC3\xBF"}},
             Case{"ab\xE2\x82", "ab\xC3\xA2\xC2\x82", 0, {"text 0 6.6 24 15 ab\xC3\xA2\xC2\x82"}},
             Case{"Zw\xF6lf Zw\xF6lf",
                  "Zw\xC3\xB6lf Zw\xC3\xB6lf",
                  ui::TextWrap,
                  {"text 0 0 60 30 Zw\xC3\xB6lf Zw\xC3\xB6lf"}},
             Case{"Fl\xFCgel Fl\xFCgel",
                  longName,
                  ui::TextFade,
                  {"text 0 6.6 78 15 " + longName, "textClip 0 6.6 78 15 " + longName}},
         }) {
        const Lines drawn = draw({0, 0, 60, 30}, c.bytes, 0x11, c.mode);
        Lines texts;
        for (const std::string& line : drawn)
            if (line.starts_with("text"))
                texts.push_back(line);
        EXPECT_EQ(texts, c.drawn) << c.readable;
        EXPECT_EQ(m_rec.painter().getTextWidthF(c.bytes), m_rec.painter().getTextWidthF(c.readable))
            << c.readable;
    }
}

TEST_F(PainterText, SelectFontRegistersEachFontFileOnce) {
    ui::Painter& p = m_rec.painter();
    Buffer file;
    file.fromString("01 02 03 04");
    p.selectFont(file, 14, 700);
    EXPECT_EQ(p.font(), ui::Font("Fake Font 0", 14, 700));
    p.selectFont(file, 11, 400);
    const Buffer copy = file; // the same bytes elsewhere
    p.selectFont(copy, 11, 400);
    EXPECT_EQ(p.font(), ui::Font("Fake Font 0", 11, 400));
    EXPECT_EQ(m_painting.text().registerCalls, 1);
    Buffer other;
    other.fromString("05 06");
    p.selectFont(other, 12, 400);
    EXPECT_EQ(p.font(), ui::Font("Fake Font 1", 12, 400));
    Buffer bad;
    bad.fromString("62 61 64 00"); // "bad": not a font
    p.selectFont(bad, 20, 400);
    p.selectFont(bad, 20, 400);
    EXPECT_EQ(p.font(), ui::Font("Fake Font 1", 12, 400));
    EXPECT_EQ(m_painting.text().registerCalls, 3);
}
