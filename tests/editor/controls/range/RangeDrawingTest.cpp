/*
 * Checks what a MIDI range control paints by drawing into a recording painter and comparing the
 * recorded calls instead of pixels. The first tests call IsNoteInSpan and DrawPianoRange directly;
 * the fixture-based ones set values on a MidiRange, draw it over its local rectangle and pick out
 * calls by position or by operation. Graying and deletion are flags on the rig's panel, not on the
 * range, so they have to be set before draw. The order of the calls matters, because a later fill
 * covers an earlier one.
 */
#include "RangeFixture.h"
#include "editor/controls/range/PianoRange.h"
#include "support/ui/RecordingPainter.h"
#include "ui/themes/ColorSettings.h"

#include <variant>

namespace kvtest {
namespace {

// Expected colours of the lit parts while the panel is not grayed. They are fixed, whereas the
// unlit and the grayed colours below are taken from the range's colour settings.
constexpr Color kLitWhite = Color::fromRgb(255, 255, 224);
constexpr Color kLitBlack = Color::fromRgb(0, 0, 0);
constexpr Color kLitSegment = Color::fromRgb(200, 190, 242);

// The colours of the rectangles filled at x with the width, in drawing order.
std::vector<Color> FillsAt(const RecordingPainter& recorder, float x, float width) {
    // Position and width are compared exactly, which works because the tests pass small whole
    // numbers that a float holds without rounding. A fill with any paint but a plain colour adds
    // no entry.
    std::vector<Color> colors;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "fill" && call.shape == "rect" && call.values[0] == x &&
            call.values[2] == width)
            if (const auto* brush = std::get_if<ui::ColorBrush>(&call.paint))
                colors.push_back(brush->color);
    return colors;
}

// A fill as "fill rect x y w h r,g,b".
std::string DescribeFill(const PaintCall& call) {
    const auto* brush = std::get_if<ui::ColorBrush>(&call.paint);
    // A paint without a single colour falls back to the bare description, so a mismatch shows up
    // as a readable text instead of a null dereference.
    if (brush == nullptr)
        return call.describe();
    const Color c = brush->color;
    return call.describe() + " " + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
           std::to_string(c.blue());
}

std::vector<PaintCall> Ops(const RecordingPainter& recorder, const std::string& op) {
    // Returns copies, so callers may keep the result after a local recorder is gone, as the texts
    // lambda below does.
    std::vector<PaintCall> out;
    for (const PaintCall& call : recorder.calls())
        if (call.op == op)
            out.push_back(call);
    return out;
}

// Both bounds belong to the span, and -1 at either end leaves it empty. With 100..2 the span is
// everything from 100 up plus everything up to 2: 120 and 2 are in, 50 is out.
TEST(PianoRange, TheSpanWrapsRoundWhenTheLowEndLiesAbove) {
    struct Case {
        int note, low, high;
        bool in;
    };
    const Case cases[] = {
        {5, 3, 7, true},     {3, 3, 7, true},   {7, 3, 7, true},     {8, 3, 7, false},
        {5, 5, 5, true},     {4, 5, 5, false},  {6, 5, 5, false},    {120, 100, 2, true},
        {100, 100, 2, true}, {2, 100, 2, true}, {50, 100, 2, false}, {5, -1, 7, false},
        {5, 3, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNoteInSpan(c.note, c.low, c.high), c.in)
            << c.note << " in " << c.low << ".." << c.high;
}

// Notes 58 to 62 are laid out from the rectangle's edge at 2 pixels each, so note 60 starts at 10
// + 2 x 2 = 14. A black key takes two fills, its whole column in the white colour and then the
// shorter black part over it, which makes seven fills for five notes. Only 60 and 61 use the lit
// pair.
TEST(PianoRange, EachNoteIsAColumnWithTheBlackPartOnTop) {
    const Color white = Color::fromRgb(1, 1, 1), black = Color::fromRgb(2, 2, 2);
    const Color litWhite = Color::fromRgb(3, 3, 3), litBlack = Color::fromRgb(4, 4, 4);
    auto draw = [&](ui::Direction direction) {
        RecordingPainter recorder;
        DrawPianoRange(recorder.painter(), {10, 20, 10, 10}, 2, 60, 61, litWhite, litBlack, 58, 62,
                       white, black, direction);
        Log fills;
        for (const PaintCall& call : Ops(recorder, "fill"))
            fills.push_back(DescribeFill(call));
        return fills;
    };
    auto fill = [](const char* rect, Color c) {
        return std::string("fill rect ") + rect + " " + std::to_string(c.red()) + "," +
               std::to_string(c.green()) + "," + std::to_string(c.blue());
    };
    // 58 A#, 59 B, 60 C, 61 C#, 62 D; the black part is trunc(0.65 x 10) deep.
    EXPECT_EQ(draw(ui::Horizontal),
              (Log{fill("10 20 2 10", white), fill("10 20 2 6", black), fill("12 20 2 10", white),
                   fill("14 20 2 10", litWhite), fill("16 20 2 10", litWhite),
                   fill("16 20 2 6", litBlack), fill("18 20 2 10", white)}));
    // Vertically the notes run down from y 20, and the black part is 6 wide from the left edge
    // instead of 6 high from the top.
    EXPECT_EQ(draw(ui::Vertical),
              (Log{fill("10 20 10 2", white), fill("10 20 6 2", black), fill("10 22 10 2", white),
                   fill("10 24 10 2", litWhite), fill("10 26 10 2", litWhite),
                   fill("10 26 6 2", litBlack), fill("10 28 10 2", white)}));
}

// The first call has a last note (4) below its first (5), the second a key width of 0. Neither may
// leave any call behind, not even a clip.
TEST(PianoRange, NothingForAnEmptyRunOrNoKeyWidth) {
    RecordingPainter recorder;
    const Color c = Color::fromRgb(9, 9, 9);
    DrawPianoRange(recorder.painter(), {0, 0, 10, 10}, 2, 0, 5, c, c, 5, 4, c, c, ui::Horizontal);
    DrawPianoRange(recorder.painter(), {0, 0, 10, 10}, 0, 0, 5, c, c, 0, 5, c, c, ui::Horizontal);
    EXPECT_TRUE(recorder.calls().empty());
}

class RangeDrawing : public RangeTest {
protected:
    // A key range in the key form, 324 x 22: the key columns start at x 34, 2 pixels each.
    MidiRange& pianoRange() {
        // The key form needs the piano flag on top of the note flags. The two margins of 34 leave
        // 324 - 68 = 256 pixels, exactly 128 notes of 2 pixels.
        RangeInfo info = noteItem();
        info.piano = true;
        MidiRange& r = range(info);
        r.setRect({0, 0, 324, 22});
        return r;
    }
    static float column(int note) { return float(34 + 2 * note); }
};

// The span 120..2 wraps, so both ends of the keyboard are lit while 60 and 61 keep the line
// colour. Notes 1 and 61 are black keys and therefore show two fills.
TEST_F(RangeDrawing, TheKeyFormLightsTheSpanWithinTheBar) {
    MidiRange& r = pianoRange();
    r.setLowValue(120);
    r.setHighValue(2);
    RecordingPainter recorder;
    r.draw(recorder.painter(), r.localRect());
    const Color l = r.colorSettings().lineColor();
    EXPECT_EQ(FillsAt(recorder, column(0), 2), std::vector<Color>{kLitWhite}) << "wrapped round";
    EXPECT_EQ(FillsAt(recorder, column(1), 2), (std::vector<Color>{kLitWhite, kLitBlack}));
    EXPECT_EQ(FillsAt(recorder, column(127), 2), std::vector<Color>{kLitWhite});
    EXPECT_EQ(FillsAt(recorder, column(60), 2), std::vector<Color>{l});
    EXPECT_EQ(FillsAt(recorder, column(61), 2), (std::vector<Color>{l, l.brighter(0.65)}));
    const auto clips = Ops(recorder, "clip");
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0].values, (std::vector<float>{34, 4, 256, 14})) << "the bar";
}

// The span stays visible when grayed: 60 and 61 are still brighter than the unlit 63. The unlit
// black part uses the factor 0.75 here, against 0.65 in the normal state.
TEST_F(RangeDrawing, AGrayedKeyFormUsesShadesOfTheLineColour) {
    MidiRange& r = pianoRange();
    r.setLowValue(60);
    r.setHighValue(61);
    rig.panel.grayed = true;
    RecordingPainter recorder;
    r.draw(recorder.painter(), r.localRect());
    const Color l = r.colorSettings().lineColor();
    EXPECT_EQ(FillsAt(recorder, column(60), 2), std::vector<Color>{l.brighter(1.15)});
    EXPECT_EQ(FillsAt(recorder, column(61), 2),
              (std::vector<Color>{l.brighter(1.15), l.brighter(0.75).brighter(1.1)}));
    EXPECT_EQ(FillsAt(recorder, column(63), 2), (std::vector<Color>{l, l.brighter(0.75)}));
}

// Segments 0, 7 and 16 start at x 28, 42 and 60: the first, one near the middle and the last. The
// wrapped span 100..20 lights the outer two only, and an unset low end lights none.
TEST_F(RangeDrawing, TheSliderFormLightsTheSegmentsOfTheSpan) {
    // The bar is 34 wide from x 28: 17 segments of 1 pixel, 2 apart.
    struct Case {
        int low, high;
        bool grayed;
        std::vector<int> lit; // the segments 0, 7 and 16
    };
    const Case cases[] = {
        {64, 127, false, {0, 0, 1}},
        {100, 20, false, {1, 0, 1}},
        {-1, 20, false, {0, 0, 0}},
        {0, 127, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        MidiRange& r = range(item());
        r.setLowValue(c.low);
        r.setHighValue(c.high);
        rig.panel.grayed = c.grayed;
        RecordingPainter recorder;
        r.draw(recorder.painter(), r.localRect());
        const Color on = c.grayed ? r.colorSettings().inactiveColor() : kLitSegment;
        const Color off = r.colorSettings().lineColor();
        std::vector<int> lit;
        for (int segment : {0, 7, 16}) {
            const std::vector<Color> fills = FillsAt(recorder, float(28 + 2 * segment), 1);
            // Stops the test here on a wrong count, since the next lines read fills[0].
            ASSERT_EQ(fills.size(), 1u) << segment;
            EXPECT_TRUE(fills[0] == on || fills[0] == off);
            lit.push_back(fills[0] == on ? 1 : 0);
        }
        EXPECT_EQ(lit, c.lit) << c.low << ".." << c.high;
    }
}

TEST_F(RangeDrawing, TheTextsStandAtBothEndsOnlyWhenBothAreKnown) {
    RangeInfo info = item();
    info.bold = true;
    MidiRange& r = range(info);
    auto texts = [&r] {
        RecordingPainter recorder;
        r.draw(recorder.painter(), r.localRect());
        return Ops(recorder, "text");
    };
    r.setLowValue(40);
    EXPECT_TRUE(texts().empty()) << "the high end is unset";
    r.setHighValue(70);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "40");
    EXPECT_EQ(drawn[0].values[0], 4) << "left-aligned in the margin";
    EXPECT_EQ(drawn[1].text, "70");
    // 86 is the width of 90 less the same margin of 4 as on the left.
    EXPECT_EQ(drawn[1].values[0] + drawn[1].values[2], 86) << "right-aligned";
    EXPECT_EQ(drawn[0].run.color, r.colorSettings().controlTextColor());
    EXPECT_EQ(drawn[0].run.font, r.font().weighted(300));

    // The flag is read again on each draw, so the same range changes colour without being rebuilt.
    rig.panel.grayed = true;
    EXPECT_EQ(texts().at(0).run.color, r.colorSettings().inactiveColor());
}

// text() joins the ends with a bar, so a metric of "|" gives "1|" + "|" + "2". item() copied the
// low end into paramHigh before the metric was set, which is why the high end has none. Both
// values are known, so only the extra bar accounts for the missing texts.
TEST_F(RangeDrawing, ADisplayTextHoldingABarIsNotDrawn) {
    RangeInfo info = item();
    info.metric = "|"; // the low end's only
    MidiRange& r = range(info);
    r.setLowValue(1);
    r.setHighValue(2);
    EXPECT_EQ(r.text(), "1||2");
    RecordingPainter recorder;
    r.draw(recorder.painter(), r.localRect());
    EXPECT_TRUE(Ops(recorder, "text").empty());
}

// With both values set, only the panel's flag can suppress the texts and segments; a single
// rounded shape takes their place.
TEST_F(RangeDrawing, ADeletedRangeIsOnlyThePlaceholder) {
    MidiRange& r = range(item());
    r.setLowValue(1);
    r.setHighValue(2);
    rig.panel.deleted = true;
    RecordingPainter recorder;
    r.draw(recorder.painter(), r.localRect());
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].shape, "rounded");
    EXPECT_EQ(recorder.calls()[0].values[0], 1) << "inset by a unit";
}

} // namespace
} // namespace kvtest
