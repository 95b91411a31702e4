/*
 * Draws the envelope control into a RecordingPainter and checks the recorded calls instead of
 * pixels. A test makes the control with the fixture's eg(), may feed it parameter values through
 * rig.receive, and then takes a Drawing from Draw. The Drawing reduces the calls to the texts, to
 * counts by operation and shape, or to the points of the curve. It is a snapshot, so a test that
 * changes the control has to draw again to see the effect.
 */
#include "EgFixture.h"
#include "support/ui/RecordingPainter.h"
#include "ui/painting/TextMetrics.h"

#include <algorithm>

namespace kvtest {
namespace {

struct Drawing {
    std::vector<PaintCall> calls;

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const PaintCall& call : calls)
            if (call.op == "text")
                out.push_back(call.text);
        return out;
    }
    long count(const std::string& op, const std::string& shape) const {
        // The shape is compared as a prefix, so whatever is recorded after the kind of shape does
        // not affect the count.
        return std::count_if(calls.begin(), calls.end(), [&](const PaintCall& call) {
            return call.op == op && call.shape.starts_with(shape);
        });
    }
    // The points of the first stroked path.
    std::vector<ui::Point> outline() const {
        std::vector<ui::Point> points;
        for (const PaintCall& call : calls)
            if (call.op == "stroke" && call.shape.starts_with("path")) {
                for (const ui::Path::Segment& s : call.segments)
                    points.push_back(s.to);
                // Without the break the points of later stroked paths would be appended and the
                // exact comparisons would fail.
                break;
            }
        return points;
    }
};

Drawing Draw(MidiEgCtrl& e) {
    RecordingPainter recorder;
    e.draw(recorder.painter(), e.localRect());
    return {recorder.calls()};
}

TEST_F(EgTest, WithoutNodesOnlyTheBackgroundAndTheLegendTitlesAreDrawn) {
    MidiEgCtrl& e = eg("");
    const Drawing d = Draw(e);
    EXPECT_EQ(d.texts(), (Log{"Time", "Level"}));
    EXPECT_EQ(d.count("fill", "path"), 0);
    EXPECT_EQ(d.count("stroke", "path"), 0);
    EXPECT_EQ(d.count("fill", "ellipse"), 0);
    // The fixture's graph runs from 8 to 199 across, and 199 - 8 = 191.
    EXPECT_EQ(e.graphRect().width, 191) << "the empty graph keeps its width";
}

TEST_F(EgTest, TheLegendShowsEachNamedNodeWithDashesForFixedValues) {
    MidiEgCtrl& e = eg(kSubNodes);
    EXPECT_EQ(Draw(e).texts(), (Log{"Time", "Level", "A", "--", "--", "D", "--", "--", "S", "--",
                                    "--", "R", "--", "--"}))
        << "unset values";
    // The values come out of node order: A's time, D's time and level, then R's time. The dashes
    // that remain belong to values that cannot be adjusted.
    rig.receive(e, 0x501218, 10);
    rig.receive(e, 0x501216, 20);
    rig.receive(e, 0x501217, 90);
    rig.receive(e, 0x501219, 30);
    const Drawing d = Draw(e);
    EXPECT_EQ(d.texts(), (Log{"Time", "Level", "A", "10", "--", "D", "20", "90", "S", "--", "--",
                              "R", "30", "--"}));
    EXPECT_EQ(d.count("fill", "path"), 1) << "the curve is filled once all values are known";
    EXPECT_EQ(d.count("stroke", "path"), 1);
    EXPECT_EQ(d.count("fill", "ellipse"), 4) << "the start and the three adjustable nodes";
}

TEST_F(EgTest, ANarrowLegendKeepsItsRowTitlesWholeAndTheNodeColumnsAfterThem) {
    MidiEgCtrl& e = eg(kSubNodes);
    e.setRect({0, 0, 134, 160});
    const Drawing d = Draw(e);
    // Gives the rectangle of the first text call with exactly this text. A missing text is
    // reported as a failure and gives an empty rectangle, so the test still runs on.
    auto box = [&](const std::string& text) {
        for (const PaintCall& call : d.calls)
            if (call.op == "text" && call.text == text)
                return ui::Rect{call.values[0], call.values[1], call.values[2], call.values[3]};
        ADD_FAILURE() << "no text " << text;
        return ui::Rect{};
    };
    const float level = ui::MeasureLine(e.font(), "Level").width;
    EXPECT_GE(box("Level").width, level) << "the title's box holds it";
    EXPECT_GE(box("A").x, box("Level").x + box("Level").width) << "the first node follows it";
    EXPECT_LE(box("R").x + box("R").width, 134.0f) << "the last node stays inside";
}

TEST_F(EgTest, AnUnsetAdjustableValueHidesTheCurveButNotTheLegend) {
    MidiEgCtrl& e = eg(kSubNodes);
    rig.receive(e, 0x501218, 10);
    const Drawing d = Draw(e);
    EXPECT_EQ(d.count("fill", "path"), 0);
    EXPECT_EQ(d.count("stroke", "path"), 0);
    // Two titles and three texts for each of the four labelled nodes make 2 + 4 * 3 = 14; the
    // unlabelled start node adds none.
    EXPECT_EQ(d.texts().size(), 14u);
}

TEST_F(EgTest, ALevelAroundZeroDrawsADashedZeroLineAtTheMiddle) {
    MidiEgCtrl& e =
        eg("a;A;address=501210;address=501211 offset=-64|b;B;address=501214;address=501215");
    for (uint32_t address : {0x501210u, 0x501211u, 0x501214u, 0x501215u})
        rig.receive(e, address, 64);
    const Drawing d = Draw(e);
    // 96 - 88 * 64 / 128 = 52, drawn on the pixel row's centre.
    bool dashed = false;
    bool found = false;
    for (const PaintCall& call : d.calls) {
        // A line style holds for the strokes that follow it, so the flag keeps the last one seen.
        // After the loop it therefore tells which style the drawing left behind.
        if (call.op == "lineStyle")
            dashed = call.values.at(0) == 2;
        if (dashed && call.op == "stroke" && call.shape == "line") {
            EXPECT_FLOAT_EQ(call.values[1], 52.5f);
            EXPECT_FLOAT_EQ(call.values[3], 52.5f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(e.getDrawPoint(0).y, 52) << "the first node's level at the zero";
    EXPECT_FALSE(dashed) << "the solid line style is back";
    // The two titles, A's label and A's time come first, which puts A's level at index 4.
    EXPECT_EQ(d.texts()[4], "0") << "the level 64 shows as zero";
}

TEST_F(EgTest, StepModeRunsAcrossBeforeRisingOrFalling) {
    MidiEgCtrl& e = eg("a;A;address=501210;address=501211|b;B;address=501214;address=501215");
    rig.receive(e, 0x501210, 0);
    rig.receive(e, 0x501211, 0);
    rig.receive(e, 0x501214, 127);
    rig.receive(e, 0x501215, 64);
    // B's time of 127 is the full range and reaches the right edge at 199, and its level of 64
    // lies at 52. Stepped drawing adds the corner (199, 96), where the old level ends.
    EXPECT_EQ(Draw(e).outline(), (std::vector<ui::Point>{{8, 96}, {199, 52}}));
    e.setStepped(true);
    EXPECT_EQ(Draw(e).outline(), (std::vector<ui::Point>{{8, 96}, {199, 96}, {199, 52}}));
}

TEST_F(EgTest, ANodeThatCannotBeAdjustedIsMarkedOnlyAtTheStart) {
    MidiEgCtrl& first = eg("a;A|b;B");
    EXPECT_EQ(Draw(first).count("fill", "ellipse"), 1);
    MidiEgCtrl& small = eg("a;A|b;B", 0, true);
    const Drawing d = Draw(small);
    EXPECT_EQ(d.texts(), Log{}) << "no legend in the small form";
    EXPECT_EQ(d.count("fill", "ellipse"), 0) << "square markers";
}

} // namespace
} // namespace kvtest
