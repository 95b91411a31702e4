/*
 * Checks the fills that PaintKeyboardBar makes through a recording painter. Each case paints one
 * bar, Bands turns the recorded fill calls into rects with a first and a last colour, and the loop
 * compares these in painting order. So the order of the three fills is tested as well as their
 * places and shades.
 */
#include "editor/controls/keyboard/KeyboardBar.h"
#include "support/ui/RecordingPainter.h"
#include "ui/painting/Painter.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace kvtest {
namespace {

struct Band {
    ui::Rect rect;
    Color from;
    Color to;
};

// The rects and colours of the fills, a plain fill having one colour for both.
std::vector<Band> Bands(const RecordingPainter& recorder) {
    std::vector<Band> bands;
    for (const PaintCall& call : recorder.calls()) {
        // Other recorded operations are skipped, so only the fills count towards the expected
        // three.
        if (call.op != "fill")
            continue;
        const ui::Rect r{call.values[0], call.values[1], call.values[2], call.values[3]};
        if (const auto* plain = std::get_if<ui::ColorBrush>(&call.paint)) {
            bands.push_back({r, plain->color, plain->color});
        } else if (const auto* gradient = std::get_if<ui::GradientBrush>(&call.paint)) {
            EXPECT_EQ(gradient->start.x, gradient->end.x) << "the gradient runs downwards";
            bands.push_back({r, gradient->stops.front().color, gradient->stops.back().color});
        }
    }
    return bands;
}

TEST(KeyboardBar, ALightLineAGradientAndADarkLineFromTopToBottom) {
    const Color c = Color::fromRgb(200, 100, 40);
    struct Case {
        ui::Rect rect;
        int line;
        std::vector<ui::Rect> bands;
    };
    for (const Case& k : {
             // The middle band gets what the two lines leave: 35 - 2 * 1 = 33, and 70 - 2 * 2 = 66
             // in the second case. The third bar begins off the surface at -5, -10, and only its
             // visible part is divided: 300 - 5 = 295 wide and 35 - 10 = 25 high, giving 1 + 23 +
             // 1.
             Case{{0, 0, 300, 35}, 1, {{0, 0, 300, 1}, {0, 1, 300, 33}, {0, 34, 300, 1}}},
             Case{{0, 0, 300, 70}, 2, {{0, 0, 300, 2}, {0, 2, 300, 66}, {0, 68, 300, 2}}},
             Case{{-5, -10, 300, 35}, 1, {{0, 0, 295, 1}, {0, 1, 295, 23}, {0, 24, 295, 1}}},
         }) {
        RecordingPainter recorder;
        PaintKeyboardBar(recorder.painter(), k.rect, c, k.line);
        const std::vector<Band> bands = Bands(recorder);
        ASSERT_EQ(bands.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(bands[i].rect, k.bands[i]) << i;
        EXPECT_EQ(bands[0].from, c.brighter(1.25));
        EXPECT_EQ(bands[1].from, c.brighter(1.0));
        EXPECT_EQ(bands[1].to, c.brighter(0.92));
        EXPECT_EQ(bands[2].from, c.brighter(0.75));
    }
}

} // namespace
} // namespace kvtest
