/*
 * Drives a range control, knobs and a wheel directly with integers and checks their values,
 * signals and painting. Tests of changes collect valueSignal in a vector. Tests of painting go
 * through Draw, which renders a knob into a recorder and keeps texts and filled ellipses in
 * drawing order, so the expectations pick them by index.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/RangeCtrl.h"
#include "support/ui/RecordingPainter.h"

#include <cmath>
#include <numbers>

namespace kvtest {
namespace {

class RangeWidgetsTest : public CtrlTest {};

// The texts drawn and the filled circles, in drawing order.
struct KnobDrawing {
    std::vector<std::pair<std::string, Color>> texts;
    std::vector<ui::Rect> circles;
};

KnobDrawing Draw(KnobCtrl& knob) {
    RecordingPainter recorder;
    knob.draw(recorder.painter(), {0, 0, 60, 70});
    KnobDrawing out;
    for (const PaintCall& call : recorder.calls()) {
        if (call.op == "text")
            out.texts.emplace_back(call.text, call.run.color);
        // The four values serve as x, y, width and height; an ellipse that is not filled is left
        // out.
        if (call.op == "fill" && call.shape == "ellipse")
            out.circles.push_back({call.values[0], call.values[1], call.values[2], call.values[3]});
    }
    return out;
}

TEST_F(RangeWidgetsTest, ChangeValueEmitsOnlyANewValue) {
    RangeCtrl range(rig.window, "");
    std::vector<int> seen;
    range.valueSignal.connect([&](int v) { seen.push_back(v); });
    // The unset value is -1, so the first 5 counts as new while its repeat emits nothing.
    EXPECT_EQ(range.value(), -1);
    range.changeValue(5);
    range.changeValue(5);
    range.changeValue(6);
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    EXPECT_EQ(range.text(), "6");
    EXPECT_EQ(range.accessibilityId(), 8);
}

TEST_F(RangeWidgetsTest, TheKnobTurnsThrough240Degrees) {
    KnobCtrl knob("Tone", rig.window);
    knob.changeValue(0);
    // Angles run counter-clockwise from the right: 210 is lower left, -30 lower right, and 210 -
    // (-30) = 240.
    EXPECT_DOUBLE_EQ(knob.angle(), 210);
    knob.changeValue(127);
    EXPECT_DOUBLE_EQ(knob.angle(), -30);
    knob.setRange(9, 9);
    knob.changeValue(9);
    EXPECT_DOUBLE_EQ(knob.angle(), -30) << "an empty range stands at the maximum";
}

TEST_F(RangeWidgetsTest, TheIndicatorDotSitsAtTheValuesAngle) {
    KnobCtrl knob("Tone", rig.window);
    EXPECT_EQ(Draw(knob).circles.size(), 1u) << "no value: the body only";
    knob.changeValue(0);
    const KnobDrawing drawing = Draw(knob);
    ASSERT_EQ(drawing.circles.size(), 2u);
    const ui::Rect dot = drawing.circles[1];
    const ui::Rect k = knob.knobRect();
    const double dx = dot.x + dot.width / 2 - (k.x + k.width / 2);
    const double dy = dot.y + dot.height / 2 - (k.y + k.height / 2);
    // Screen y grows downwards, so dy is negated; atan2 ends at 180, so 210 appears as 210 - 360 =
    // -150.
    EXPECT_NEAR(std::atan2(-dy, dx) * 180 / std::numbers::pi, -150, 0.5) << "210 degrees";
    EXPECT_NEAR(dot.width, 2 * 0.12 * k.height, 0.01);
}

TEST_F(RangeWidgetsTest, TheCaptionIsUpperCaseAndVolumeTurnsRedAtZero) {
    KnobCtrl volume("Volume", rig.window);
    volume.changeValue(3);
    ASSERT_EQ(Draw(volume).texts.size(), 1u);
    EXPECT_EQ(Draw(volume).texts[0].first, "VOLUME");
    EXPECT_EQ(Draw(volume).texts[0].second, Color::fromRgb(220, 220, 220));
    volume.changeValue(0);
    EXPECT_EQ(Draw(volume).texts[0].second, Color::fromRgb(255, 0, 0));

    KnobCtrl accented("Réverb", rig.window);
    // One non-ASCII letter keeps the whole caption as written: it does not become "RéVERB".
    EXPECT_EQ(Draw(accented).texts[0].first, "Réverb") << "non-ASCII stays as it is";
}

TEST_F(RangeWidgetsTest, TheWheelSpringsBackOnRelease) {
    WheelCtrl wheel(64, rig.window);
    std::vector<int> seen;
    wheel.valueSignal.connect([&](int v) { seen.push_back(v); });
    wheel.onMouseDown(MouseEvent{.button = 1});
    EXPECT_TRUE(wheel.isDragging());
    wheel.onMouseUp(MouseEvent{.button = 1});
    EXPECT_FALSE(wheel.isDragging());
    EXPECT_EQ(wheel.value(), 64);
    // The single 64 expected below comes from the first release, which emits even though the value
    // never moved.
    wheel.onMouseUp(MouseEvent{.button = 1});
    EXPECT_EQ(seen, std::vector<int>{64}) << "a release without a drag does nothing";
}

} // namespace
} // namespace kvtest
