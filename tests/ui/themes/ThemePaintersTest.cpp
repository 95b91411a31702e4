#include "ui/themes/ColorSettings.h"

#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/themes/Theme.h"
#include "ui/themes/UserColorSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvtest::PaintCall;
using Lines = std::vector<std::string>;

const Color kWhite = Color::fromRgb(255, 255, 255);

std::string ColorText(Color c) {
    return c.toHtml() + "/" + std::to_string(c.alpha());
}

// A call with its paint: "#rrggbb/a" for a colour, "[offset colour ...]" for a gradient.
std::string Describe(const PaintCall& call) {
    std::string out = call.describe();
    if (call.op != "fill" && call.op != "stroke")
        return out;
    if (const auto* solid = std::get_if<ui::ColorBrush>(&call.paint)) {
        out += " " + ColorText(solid->color);
    } else if (const auto* g = std::get_if<ui::GradientBrush>(&call.paint)) {
        out += " [";
        for (const ui::GradientStop& s : g->stops) {
            char offset[16];
            std::snprintf(offset, sizeof offset, "%.4g", double(s.offset));
            out += std::string(offset) + " " + ColorText(s.color) +
                   (&s == &g->stops.back() ? "" : " ");
        }
        out += "]";
    }
    return out;
}

class ThemePainters : public testing::Test {
protected:
    ThemePainters() {
        // Fixed colours, so that every derived colour is known: caption #5A78C8, panel #ECECEC,
        // control and button white, accent #0064DC.
        const Color roles[] = {Color::fromRgb(240, 240, 240),
                               Color::fromRgb(90, 120, 200),
                               kWhite,
                               Color::fromRgb(236, 236, 236),
                               Color::fromRgb(20, 20, 20),
                               kWhite,
                               Color::fromRgb(30, 30, 30),
                               Color::fromRgb(200, 200, 200),
                               Color::fromRgb(0, 100, 220),
                               kWhite,
                               Color::fromRgb(10, 10, 10),
                               kWhite,
                               Color::fromRgb(10, 10, 10)};
        for (int role = 0; role < 13; ++role)
            colors.setColor(role, roles[role]);
    }
    Lines draw(int theme, const std::function<void(ui::Painter&)>& paint) {
        testApp.app().setTheme(theme);
        recorder.clear();
        paint(recorder.painter());
        Lines out;
        for (const PaintCall& call : recorder.calls())
            out.push_back(Describe(call));
        return out;
    }

    kvtest::UiTestApp testApp;
    ui::UserColorSettings colors;
    kvtest::RecordingPainter recorder{1.0f};
};

// The expected colours below are worked out by hand from the colour rules, not with the colour
// functions the painters use, so that a wrong factor in a painter fails. With the fixture's
// colours: the white button face unhovered is white x 0.98 = #FAFAFA; the button border of a white
// button is white x 0.667 = #AAAAAA, in 3D and Glass darkened again to #AAAAAA x 0.85 = #919191.

TEST_F(ThemePainters, ButtonFacesBordersAndHighlightsFollowTheTheme) {
    const ui::Rect r{0, 0, 80, 22};
    const auto button = [&](Color c) {
        return [&, c](ui::Painter& p) {
            colors.drawButton(p, r, c, false, false, false, false, false, true);
        };
    };
    // The pen darkens to 0.89 over the lowest m pixels only, m = 2 x the button radius (at
    // least a line width): the split is 1 - m / 22.
    const auto pen = [](const std::string& split, const std::string& b, const std::string& low) {
        return "[0 " + b + " " + split + " " + b + " " + split + " " + b + " 1 " + low + "]";
    };
    const Lines threeD = draw(ui::ThreeDTheme, button(kWhite));
    // Face: #FAFAFA x 1.05 in HSV value (white at most) down to #FAFAFA x 0.975.
    EXPECT_EQ(threeD, (Lines{"fill rounded 0.5 0.5 79 21 1.8 [0 #FFFFFF/255 1 #F4F4F4/255]",
                             "stroke rounded 0.5 0.5 79 21 1.8 w=1 square " +
                                 pen("0.8364", "#919191/255", "#818181/255"),
                             "stroke rounded 1.5 1.5 77 19 1.8 w=1 square #FFFFFF/20"}));
    const Lines flat = draw(ui::FlatTheme, button(kWhite));
    EXPECT_EQ(flat, (Lines{"fill rounded 0.5 0.5 79 21 0 #FAFAFA/255",
                           "stroke rounded 0.5 0.5 79 21 0 w=1 square " +
                               pen("0.9545", "#AAAAAA/255", "#979797/255")}));
    // A dark button never gets the inner highlight.
    EXPECT_EQ(draw(ui::GlassTheme, button(Color::fromRgb(60, 60, 60))).size(), 2u);
    EXPECT_EQ(draw(ui::RoundedTheme, button(kWhite)).front(),
              "fill rounded 0.5 0.5 79 21 3.3 #FAFAFA/255");
}

TEST_F(ThemePainters, PressedAndDisabledButtonsAndTheOuterFrame) {
    const ui::Rect r{0, 0, 80, 22};
    const Lines pressed = draw(ui::GlassTheme, [&](ui::Painter& p) {
        colors.drawButton(p, r, kWhite, false, false, false, false, true, true);
    });
    // Face: 38 % of the way from #FAFAFA x 0.93 to #FAFAFA x 1.1 (white); pen: the Glass border
    // #919191 x 0.9.
    EXPECT_EQ(pressed, (Lines{"fill rounded 0.5 0.5 79 21 1.8 [0 #F1F1F1/255 1 #FFFFFF/255]",
                              "stroke rounded 0.5 0.5 79 21 1.8 w=1 square #838383/255"}));
    const Lines disabled = draw(ui::FlatTheme, [&](ui::Painter& p) {
        colors.drawButton(p, r, kWhite, true, false, false, false, false, false);
    });
    // On a panel of #ECECEC: the face 56 % of the way from white to the panel, the pen the
    // panel's border (#ECECEC x 0.667) at alpha 136.
    EXPECT_EQ(disabled, (Lines{"fill rounded 0.5 0.5 79 21 0 #F4F4F4/255",
                               "stroke rounded 0.5 0.5 79 21 0 w=1 square #9D9D9D/136"}));
    // Framed in the flat looks: a shadow first, then the face inset by a line width.
    const Lines framed = draw(ui::RoundedTheme, [&](ui::Painter& p) {
        colors.drawButton(p, r, kWhite, false, true, false, false, false, true);
    });
    ASSERT_EQ(framed.size(), 3u);
    EXPECT_EQ(framed[0], "stroke rounded 2.5 1.5 75 20 3.3 w=1 square #000000/10");
    EXPECT_EQ(framed[1].substr(0, 31), "fill rounded 1.5 1.5 77 19 3.3 ");
}

TEST_F(ThemePainters, BoxesShadeByThemeAndFocusedBordersAreSquareExceptRounded) {
    const ui::Rect r{0, 0, 50, 20};
    // The control colour is white: solid in Flat, its border white x 0.667.
    const Lines flat =
        draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawBox(p, r, false, false, true); });
    EXPECT_EQ(flat, (Lines{"fill rounded 0.5 0.5 49 19 0 #FFFFFF/255",
                           "stroke rounded 0.5 0.5 49 19 0 w=1 square #AAAAAA/255"}));
    // 3D: white luminated 0.95 (a light colour: x 0.95) to 1.05 (lightness, white at most); the
    // border darkened again to #AAAAAA x 0.85.
    const Lines threeD =
        draw(ui::ThreeDTheme, [&](ui::Painter& p) { colors.drawBox(p, r, false, false, true); });
    EXPECT_EQ(threeD, (Lines{"fill rounded 0.5 0.5 49 19 1.4 [0 #F2F2F2/255 1 #FFFFFF/255]",
                             "stroke rounded 0.5 0.5 49 19 1.4 w=1 square #919191/255",
                             "stroke rounded 1.5 1.5 47 17 1.4 w=1 square #FFFFFF/64"}));
    // Focused: the accent colour.
    const Lines focused =
        draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawBox(p, r, true, false, true); });
    EXPECT_EQ(focused[1], "stroke rect 0.5 0.5 49 19 w=1 square #0064DC/255");
    const Lines focusedRounded =
        draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawBox(p, r, true, false, true); });
    EXPECT_EQ(focusedRounded[1], "stroke rounded 0.5 0.5 49 19 3.3 w=1 square #0064DC/255");
}

TEST_F(ThemePainters, ProgressBarsClipAShortBarOutOfTheFullRoundedShape) {
    const ui::Rect r{0, 0, 100, 7};
    const std::string accent = "#0064DC/255";
    const Lines trough{"fill rounded 0.5 0.5 99 6 3.5 #000000/10",
                       "stroke rounded 0.5 0.5 99 6 3.5 w=1 square #000000/28"};
    const auto progress = [&](float fraction) {
        return draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawProgress(p, r, fraction); });
    };
    Lines empty = trough;
    for (const char* s : {"save", "clip 0 0 0 7"})
        empty.push_back(s);
    empty.push_back("fill rounded 0.5 0.5 6 6 3.5 " + accent);
    empty.push_back("stroke rounded 0.5 0.5 6 6 3.5 w=1 square " + accent);
    empty.push_back("restore");
    EXPECT_EQ(progress(0), empty);
    EXPECT_EQ(progress(0.05f)[3], "clip 0 0 5 7");
    const Lines long_ = progress(0.5f);
    EXPECT_EQ(long_.size(), 4u);
    EXPECT_EQ(long_[2], "fill rounded 0.5 0.5 49 6 3.5 " + accent);
    const Lines shaded =
        draw(ui::ThreeDTheme, [&](ui::Painter& p) { colors.drawProgress(p, r, 1.5f); });
    EXPECT_EQ(shaded[3], "clip 0 0 150 7");
    // The accent #0064DC is dark (W = 720): luminated 1.02 scales its HSL lightness by 1.224,
    // 0.98 multiplies its channels by 0.9408.
    EXPECT_EQ(shaded[4], "fill rounded 0.5 0.5 99 6 2.33333 [0 #0E7CFF/255 1 #005ECF/255]");
}

TEST_F(ThemePainters, SlidersGiveTheKnobCentreAndHalfExtents) {
    const ui::Rect r{0, 0, 100, 20};
    ui::Rect knob;
    const Lines rounded = draw(ui::RoundedTheme, [&](ui::Painter& p) {
        knob = colors.drawSlider(p, r, 0.5f, false, false);
    });
    EXPECT_EQ(knob, (ui::Rect{50, 10, 8, 8}));
    EXPECT_EQ(rounded[0], "fill rounded 0.5 8.5 99 3 2 #000000/10");
    EXPECT_EQ(rounded[3], "clip 0 8 50 4");
    EXPECT_EQ(rounded[7], "fill ellipse 42.5 2.5 15 15 #FFFFFF/255");
    draw(ui::ThreeDTheme, [&](ui::Painter& p) { knob = colors.drawSlider(p, r, 0, true, true); });
    EXPECT_EQ(knob, (ui::Rect{4, 10, 4, 9}));
}

TEST_F(ThemePainters, ArrowsThatDoNotFitDrawNothing) {
    EXPECT_TRUE(draw(ui::FlatTheme, [&](ui::Painter& p) {
                    colors.drawArrows(p, {0, 0, 11, 30}, false, false, false, false);
                }).empty());
    EXPECT_TRUE(draw(ui::FlatTheme, [&](ui::Painter& p) {
                    colors.drawArrows(p, {0, 0, 30, 11}, false, false, false, false);
                }).empty());
    EXPECT_FALSE(draw(ui::FlatTheme, [&](ui::Painter& p) {
                     colors.drawArrows(p, {0, 0, 12, 12}, false, false, false, false);
                 }).empty());
}

TEST_F(ThemePainters, PanelsAndCaptionsByTheme) {
    const ui::Rect r{0, 0, 60, 40};
    EXPECT_EQ(draw(4, [&](ui::Painter& p) { colors.drawCaption(p, r); }), Lines{});
    EXPECT_EQ(draw(4, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              Lines{"fill rect 0 0 60 40 #ECECEC/255"});
    EXPECT_EQ(draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              (Lines{"fill rect 0 0 60 40 #ECECEC/255", "fill rect 0 39 60 1 #000000/128"}));
    EXPECT_EQ(draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              Lines{"fill rounded 0 0 60 40 4.18 #ECECEC/255"});
    const Lines glass =
        draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 10, {}); });
    EXPECT_EQ(glass[1], "fill rect 0 27 60 3 [0 #000000/3 1 #000000/72]");
    EXPECT_EQ(draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawCaption(p, r); }),
              Lines{"fill rect 0 0 60 39 #5A78C8/255"});
    // Glass: five bands over the height less one, then the lowest line.
    const Lines bands = draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawCaption(p, r); });
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[0].substr(0, 20), "fill rect 0 0 60 5 [");
    EXPECT_EQ(bands[2].substr(0, 21), "fill rect 0 6 60 27 [");
    // The panel #ECECEC x 1.1 in HSV value: white at most.
    EXPECT_EQ(bands[5], "fill rect 0 39 60 1 #FFFFFF/255");
}

TEST_F(ThemePainters, TabsUnderlinedOnTopAndBelow) {
    const ui::Rect r{10, 0, 60, 24};
    std::vector<ui::Point> corners;
    const Color border = colors.tabBorderColor(false);
    EXPECT_TRUE(draw(ui::FlatTheme, [&](ui::Painter& p) {
                    corners = colors.drawTabItem(p, r, true, border, true, false, false, {});
                }).empty());
    EXPECT_EQ(corners, ui::make_rect(r));
    EXPECT_EQ(draw(ui::FlatTheme,
                   [&](ui::Painter& p) {
                       colors.drawTabItem(p, r, true, border, true, true, false, {});
                   }),
              Lines{"fill rect 14 22 52 2 #0064DC/255"});
    draw(ui::ThreeDTheme, [&](ui::Painter& p) {
        corners = colors.drawTabItem(p, r, false, border, true, false, false, {});
    });
    // Unselected on top: smaller by n = 3 units.
    EXPECT_EQ(corners, ui::make_rect({12.5f, 4.5f, 56, 19.5f}));
    draw(ui::GlassTheme, [&](ui::Painter& p) {
        corners = colors.drawTabItem(p, r, false, border, false, true, false, {});
    });
    EXPECT_EQ(corners, ui::make_trapezoid({10, -1, 60, 24.67f}, 0, 9));
}

TEST_F(ThemePainters, RadiiShadowsAndDeletedItems) {
    kvtest::RecordingPainter big(2.5f);
    for (const int theme : {0, 1, 2, 3}) {
        testApp.app().setTheme(theme);
        const float panel[] = {0, 3.2f, 3.2f, 4.18f};
        const float box[] = {0, 1.4f, 1.4f, 3.3f};
        EXPECT_FLOAT_EQ(ui::ColorSettings::PanelRadius(big.painter()), panel[theme] * 2.5f);
        EXPECT_FLOAT_EQ(ui::ColorSettings::BoxRadius(big.painter()), box[theme] * 2.5f);
        // This platform counts as a system of version 1100: no window shadow in any theme.
        EXPECT_TRUE(draw(theme, [&](ui::Painter& p) {
                        colors.drawWindowShadow(p, {0, 0, 10, 10});
                    }).empty());
    }
    EXPECT_EQ(draw(ui::FlatTheme,
                   [&](ui::Painter& p) {
                       colors.fillDeleted(p, {0, 0, 10, 10});
                   }),
              Lines{"fill rounded 0 0 10 10 2 #E0E0E0/255"});
    EXPECT_EQ(draw(ui::GlassTheme,
                   [&](ui::Painter& p) {
                       colors.drawButtonHover(p, {0, 0, 9, 9}, kWhite);
                   }),
              Lines{"fill rounded 0 0 9 9 3.2 #FFFFFF/255"});
}

} // namespace
