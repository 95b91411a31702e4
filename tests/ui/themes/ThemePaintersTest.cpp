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

std::string Html(Color c) {
    return ColorText(c);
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
        // Fixed colours, so that every derived colour is known.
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

TEST_F(ThemePainters, ButtonFacesBordersAndHighlightsFollowTheTheme) {
    const ui::Rect r{0, 0, 80, 22};
    const Color f = kWhite.brighter(0.98);
    const auto button = [&](Color c) {
        return [&, c](ui::Painter& p) {
            colors.drawButton(p, r, c, false, false, false, false, false, true);
        };
    };
    // The border colour depends on the theme; the pen darkens over the lowest m pixels only,
    // m = 2 x the button radius (at least a line width): the split is 1 - m / 22.
    const auto pen = [&](const char* split) {
        const Color b = colors.buttonBorderColor(false);
        return "[0 " + Html(b) + " " + split + " " + Html(b) + " " + split + " " + Html(b) + " 1 " +
               Html(b.brighter(0.89)) + "]";
    };
    const Lines threeD = draw(ui::ThreeDTheme, button(kWhite));
    EXPECT_EQ(threeD, (Lines{"fill rounded 0.5 0.5 79 21 1.8 [0 " + Html(f.brighter(1.05)) + " 1 " +
                                 Html(f.brighter(0.975)) + "]",
                             "stroke rounded 0.5 0.5 79 21 1.8 w=1 square " + pen("0.8364"),
                             "stroke rounded 1.5 1.5 77 19 1.8 w=1 square #FFFFFF/20"}));
    const Lines flat = draw(ui::FlatTheme, button(kWhite));
    EXPECT_EQ(flat, (Lines{"fill rounded 0.5 0.5 79 21 0 " + Html(f),
                           "stroke rounded 0.5 0.5 79 21 0 w=1 square " + pen("0.9545")}));
    // A dark button never gets the inner highlight.
    EXPECT_EQ(draw(ui::GlassTheme, button(Color::fromRgb(60, 60, 60))).size(), 2u);
    EXPECT_EQ(draw(ui::RoundedTheme, button(kWhite)).front(),
              "fill rounded 0.5 0.5 79 21 3.3 " + Html(f));
}

TEST_F(ThemePainters, PressedAndDisabledButtonsAndTheOuterFrame) {
    const ui::Rect r{0, 0, 80, 22};
    const Lines pressed = draw(ui::GlassTheme, [&](ui::Painter& p) {
        colors.drawButton(p, r, kWhite, false, false, false, false, true, true);
    });
    const Color f = kWhite.brighter(0.98);
    EXPECT_EQ(pressed, (Lines{"fill rounded 0.5 0.5 79 21 1.8 [0 " +
                                  Html(MergeColors(f.brighter(0.93), f.brighter(1.1), 0.38f)) +
                                  " 1 " + Html(f.brighter(1.1)) + "]",
                              "stroke rounded 0.5 0.5 79 21 1.8 w=1 square " +
                                  Html(colors.buttonBorderColor(false).brighter(0.9))}));
    const Lines disabled = draw(ui::FlatTheme, [&](ui::Painter& p) {
        colors.drawButton(p, r, kWhite, true, false, false, false, false, false);
    });
    EXPECT_EQ(disabled,
              (Lines{"fill rounded 0.5 0.5 79 21 0 " +
                         Html(MergeColors(kWhite, colors.panelColor(), 0.56f)),
                     "stroke rounded 0.5 0.5 79 21 0 w=1 square " +
                         Html(ui::WithAlphaTimes(colors.buttonBorderColor(true), 136 / 255.0f))}));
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
    const Color fill = colors.controlColor();
    const Lines flat =
        draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawBox(p, r, false, false, true); });
    EXPECT_EQ(flat, (Lines{"fill rounded 0.5 0.5 49 19 0 " + Html(fill),
                           "stroke rounded 0.5 0.5 49 19 0 w=1 square " +
                               Html(colors.borderColor(fill))}));
    const Lines threeD =
        draw(ui::ThreeDTheme, [&](ui::Painter& p) { colors.drawBox(p, r, false, false, true); });
    EXPECT_EQ(threeD, (Lines{"fill rounded 0.5 0.5 49 19 1.4 [0 " + Html(fill.luminated(0.95)) +
                                 " 1 " + Html(fill.luminated(1.05)) + "]",
                             "stroke rounded 0.5 0.5 49 19 1.4 w=1 square " +
                                 Html(colors.borderColor(fill)),
                             "stroke rounded 1.5 1.5 47 17 1.4 w=1 square #FFFFFF/64"}));
    const Lines focused =
        draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawBox(p, r, true, false, true); });
    EXPECT_EQ(focused[1], "stroke rect 0.5 0.5 49 19 w=1 square " + Html(colors.accentColor()));
    const Lines focusedRounded =
        draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawBox(p, r, true, false, true); });
    EXPECT_EQ(focusedRounded[1],
              "stroke rounded 0.5 0.5 49 19 3.3 w=1 square " + Html(colors.accentColor()));
}

TEST_F(ThemePainters, ProgressBarsClipAShortBarOutOfTheFullRoundedShape) {
    const ui::Rect r{0, 0, 100, 7};
    const Color accent = colors.accentColor();
    const Lines trough{"fill rounded 0.5 0.5 99 6 3.5 #000000/10",
                       "stroke rounded 0.5 0.5 99 6 3.5 w=1 square #000000/28"};
    const auto progress = [&](float fraction) {
        return draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawProgress(p, r, fraction); });
    };
    Lines empty = trough;
    for (const char* s : {"save", "clip 0 0 0 7"})
        empty.push_back(s);
    empty.push_back("fill rounded 0.5 0.5 6 6 3.5 " + Html(accent));
    empty.push_back("stroke rounded 0.5 0.5 6 6 3.5 w=1 square " + Html(accent));
    empty.push_back("restore");
    EXPECT_EQ(progress(0), empty);
    EXPECT_EQ(progress(0.05f)[3], "clip 0 0 5 7");
    const Lines long_ = progress(0.5f);
    EXPECT_EQ(long_.size(), 4u);
    EXPECT_EQ(long_[2], "fill rounded 0.5 0.5 49 6 3.5 " + Html(accent));
    const Lines shaded =
        draw(ui::ThreeDTheme, [&](ui::Painter& p) { colors.drawProgress(p, r, 1.5f); });
    EXPECT_EQ(shaded[3], "clip 0 0 150 7");
    EXPECT_EQ(shaded[4], "fill rounded 0.5 0.5 99 6 2.33333 [0 " + Html(accent.luminated(1.02)) +
                             " 1 " + Html(accent.luminated(0.98)) + "]");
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
    EXPECT_EQ(rounded[7], "fill ellipse 42.5 2.5 15 15 " + Html(colors.buttonColor()));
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
    const Color panel = colors.panelColor();
    EXPECT_EQ(draw(4, [&](ui::Painter& p) { colors.drawCaption(p, r); }), Lines{});
    EXPECT_EQ(draw(4, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              Lines{"fill rect 0 0 60 40 " + Html(panel)});
    EXPECT_EQ(draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              (Lines{"fill rect 0 0 60 40 " + Html(panel), "fill rect 0 39 60 1 #000000/128"}));
    EXPECT_EQ(draw(ui::RoundedTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 0, {}); }),
              Lines{"fill rounded 0 0 60 40 4.18 " + Html(panel)});
    const Lines glass =
        draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawPanel(p, r, 10, {}); });
    EXPECT_EQ(glass[1], "fill rect 0 27 60 3 [0 #000000/3 1 #000000/72]");
    EXPECT_EQ(draw(ui::FlatTheme, [&](ui::Painter& p) { colors.drawCaption(p, r); }),
              Lines{"fill rect 0 0 60 39 " + Html(colors.captionColor())});
    // Glass: five bands over the height less one, then the lowest line.
    const Lines bands = draw(ui::GlassTheme, [&](ui::Painter& p) { colors.drawCaption(p, r); });
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[0].substr(0, 20), "fill rect 0 0 60 5 [");
    EXPECT_EQ(bands[2].substr(0, 21), "fill rect 0 6 60 27 [");
    EXPECT_EQ(bands[5], "fill rect 0 39 60 1 " + Html(panel.brighter(1.1)));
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
              Lines{"fill rect 14 22 52 2 " + Html(colors.accentColor())});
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
              Lines{"fill rounded 0 0 10 10 2 " + Html(colors.panelColor().brighter(0.95))});
    EXPECT_EQ(draw(ui::GlassTheme,
                   [&](ui::Painter& p) {
                       colors.drawButtonHover(p, {0, 0, 9, 9}, kWhite);
                   }),
              Lines{"fill rounded 0 0 9 9 3.2 #FFFFFF/255"});
}

} // namespace
