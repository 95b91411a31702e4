/*
 * Measures text through a fake platform with simple character sizes and counts how often that
 * platform is asked. Results are remembered by font and text, and for wrapped text by width as
 * well, until another platform is installed. Empty text and a missing platform give zero. Each
 * test that counts calls installs its own fake first, so its counters start with nothing
 * remembered.
 */
#include "ui/painting/TextMetrics.h"
#include "support/ui/FakePainting.h"

#include <gtest/gtest.h>

namespace {

const ui::Font kFont("Fake Sans", 12, 400); // 6 points a character, lines 15 high

} // namespace

TEST(TextMetrics, MeasuringTheSameTextAgainAsksThePlatformOnce) {
    kvtest::ScopedFakePainting painting;
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "abc"), 18);
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "abc"), 18);
    EXPECT_EQ(painting.text().lineCalls, 1);
    // Another font or another text is measured anew.
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont.weighted(300), "abc"), 19.8f);
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "abcd"), 24);
    EXPECT_EQ(painting.text().lineCalls, 3);
    // The first text is still known after two others were measured, so more than the latest result
    // is kept.
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "abc"), 18);
    EXPECT_EQ(painting.text().lineCalls, 3);
}

TEST(TextMetrics, EmptyTextMeasuresZeroWithoutAskingThePlatform) {
    kvtest::ScopedFakePainting painting;
    EXPECT_EQ(GetTextWidthF(1, kFont, ""), 0);
    EXPECT_EQ(GetWrapTextSize(1, kFont, "", 100), (ui::Size{0, 0}));
    EXPECT_EQ(painting.text().lineCalls, 0);
    EXPECT_EQ(painting.text().wrapCalls, 0);
}

// Bytes that are no UTF-8 are measured as the painter draws them: each as its Latin-1
// character, so a lone lead byte counts as one.
TEST(TextMetrics, ATextInOtherBytesIsMeasuredInItsReadableForm) {
    kvtest::ScopedFakePainting painting;
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "ab\xC3"), 18);
    EXPECT_FLOAT_EQ(GetTextWidthF(1, kFont, "Fl\xFCgel"), 36);
    EXPECT_EQ(GetWrapTextSize(1, kFont, "\xFF", 100), (ui::Size{6, 15}));
    // A width of 40 holds 6 characters of 6 points, so the text breaks at the space into two lines
    // of 5: 30 wide and 2 x 15 high.
    EXPECT_EQ(GetWrapTextSize(1, kFont, "Zw\xF6lf Zw\xF6lf", 40), (ui::Size{30, 30}));
}

TEST(TextMetrics, WithoutAPlatformEverythingMeasuresZero) {
    // The platform is a global setting, so it is cleared here instead of relying on what an
    // earlier test left.
    ui::SetPlatformPainting(nullptr);
    EXPECT_EQ(GetTextWidthF(1, kFont, "abc"), 0);
    EXPECT_EQ(GetFontHeight(1, kFont), 0);
    EXPECT_EQ(GetWrapTextSize(1, kFont, "abc", 10), (ui::Size{0, 0}));
}

TEST(TextMetrics, FontHeightIsTheSampleLineRoundedUp) {
    kvtest::ScopedFakePainting painting;
    EXPECT_EQ(GetFontHeight(1, kFont), 15);
    EXPECT_EQ(GetFontHeight(1, ui::Font("Fake Sans", 13, 400)), 17); // 16.25
}

TEST(TextMetrics, WrapSizeIsRoundedUpAndCachedPerWidth) {
    kvtest::ScopedFakePainting painting;
    const ui::Font odd("Fake Sans", 13, 400); // 6.5 a character, lines 16.25
    // "aaa bbb ccc" in 7 characters a line: two lines, the widest 7 characters.
    EXPECT_EQ(GetWrapTextSize(1, odd, "aaa bbb ccc", 7 * 6.5f), (ui::Size{46, 33}));
    // The height is rounded after the lines are added: 2 x 16.25 = 32.5 gives 33, where rounding
    // each line first would give 34. The width 45.5 becomes 46.
    EXPECT_EQ(GetWrapTextSize(1, odd, "aaa bbb ccc", 7 * 6.5f), (ui::Size{46, 33}));
    EXPECT_EQ(painting.text().wrapCalls, 1);
    // The wider limit needs an entry of its own, since all 11 characters now fit on one line: 71.5
    // gives 72.
    EXPECT_EQ(GetWrapTextSize(1, odd, "aaa bbb ccc", 100), (ui::Size{72, 17}));
    EXPECT_EQ(painting.text().wrapCalls, 2);
}

TEST(TextMetrics, InstallingAPlatformForgetsEarlierMeasurements) {
    kvtest::ScopedFakePainting first;
    GetTextWidthF(1, kFont, "abc");
    // The second fake takes over while the first still exists. If the old result were kept, its
    // count would stay 0.
    kvtest::ScopedFakePainting second;
    GetTextWidthF(1, kFont, "abc");
    EXPECT_EQ(second.text().lineCalls, 1);
}

TEST(TextMetrics, RecognisesWellFormedUtf8Only) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // The literal with the umlaut is split because the final e would otherwise be read as part of
    // the hex escape. The rejected cases are cut-off sequences, a lone continuation byte, overlong
    // forms, a surrogate, a value above U+10FFFF and a five-byte lead. The last case gives its
    // length, as a plain C string would end at the zero byte.
    for (const Case c : {Case{"plain", true},
                         Case{"Gr\xC3\xBC\xC3\x9F"
                              "e",
                              true},
                         Case{"\xE2\x82\xAC", true}, Case{"\xF0\x9F\x8E\xB9", true},
                         Case{"\xC3", false}, Case{"\x80", false}, Case{"\xC0\xAF", false},
                         Case{"\xE0\x80\xAF", false}, Case{"\xED\xA0\x80", false},
                         Case{"\xF4\x90\x80\x80", false}, Case{"\xF8\x88\x80\x80\x80", false},
                         Case{"\xE2\x82", false}, Case{std::string_view("a\0b", 3), true}})
        EXPECT_EQ(ui::IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}
