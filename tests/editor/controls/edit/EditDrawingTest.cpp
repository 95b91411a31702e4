/*
 * Each test draws a field into a recording painter and then reads the recorded calls back, so that
 * pixels, colours and texts are checked without a screen. A test builds the field from an
 * EditInfo, gives it a rectangle and a value, draws it once into a new recorder and filters the
 * calls with the small helpers. The helpers tell calls apart by operation, shape, brush kind and
 * rectangle, and they compare with the geometry the control itself reports, such as its radio
 * cells, arrow column and slider band. That geometry depends on the rectangle, so the field is
 * placed before it is asked.
 */
#include "EditFixture.h"
#include "midi/hub/ColorNames.h"
#include "support/ui/RecordingPainter.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kvtest {
namespace {

// The texts a drawing drew, in order.
Log Texts(const RecordingPainter& recorder) {
    Log texts;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text")
            texts.push_back(call.text);
    return texts;
}

// The plain colour of a recorded fill; none for gradients and other brushes.
std::optional<Color> FillColor(const PaintCall& call) {
    if (call.op != "fill")
        return std::nullopt;
    // A brush of another kind yields a null pointer here, so a gradient ends up as no colour and
    // can't be mistaken for a plain fill.
    if (const auto* brush = std::get_if<ui::ColorBrush>(&call.paint))
        return brush->color;
    return std::nullopt;
}

// The band tests use this to tell the bar of a value, drawn as a gradient, from the plain spot at
// the centre.
bool IsGradientFill(const PaintCall& call) {
    return call.op == "fill" && std::holds_alternative<ui::GradientBrush>(call.paint);
}

// Expects x, y, width and height as the first four recorded values. A call with fewer values makes
// at() throw, so callers check the operation and shape first.
ui::Rect RectOf(const PaintCall& call) {
    return {call.values.at(0), call.values.at(1), call.values.at(2), call.values.at(3)};
}

// Adds a rectangle to the base fixture's field maker, since layout and drawing need one.
class EditDrawing : public EditTest {
protected:
    // A field placed at the rectangle.
    MidiEdit& edit(const EditInfo& info, ui::Rect rect = {0, 0, 120, 22}) {
        // The qualified name is needed: this overload hides the base one, and a plain edit(info)
        // would call itself without end through the default rectangle.
        MidiEdit& e = EditTest::edit(info);
        e.setRect(rect);
        return e;
    }
    static void draw(MidiEdit& e, RecordingPainter& recorder) {
        e.draw(recorder.painter(), e.localRect());
    }
    // Uses a recorder of its own for each call, so the texts of an earlier drawing can't mix with
    // the new ones.
    static Log drawnTexts(MidiEdit& e) {
        RecordingPainter recorder;
        draw(e, recorder);
        return Texts(recorder);
    }
};

// Five values in two rows need 5 / 2 rounded up, 3 columns. The inner 90 x 40 then gives cells of
// 90 / 3 = 30 by 40 / 2 = 20, numbered row by row from the top left.
TEST_F(EditDrawing, FiveValuesInTwoRowsMakeThreeColumnsOfTwentyPixelRows) {
    EditInfo info = item(4);
    info.radio = true;
    info.radio_rows = 2;
    // A line width of 1 leaves an inner rectangle of 90 x 40.
    MidiEdit& grid = edit(info, {0, 0, 92, 42});
    grid.setValue(1);
    RecordingPainter recorder;
    draw(grid, recorder);
    const std::vector<ui::Rect> expected = {
        {1, 1, 30, 20}, {31, 1, 30, 20}, {61, 1, 30, 20}, {1, 21, 30, 20}, {31, 21, 30, 20}};
    // Read after the drawing, because the drawing is what lays the cells out.
    EXPECT_EQ(grid.radioCells(), expected);
    EXPECT_EQ(Texts(recorder), (Log{"0", "1", "2", "3", "4"}));
    // x 75 lies in the third column (61 to 91) and y 30 in the second row (21 to 41). That would
    // be cell 5, but the cells end at 4.
    EXPECT_EQ(grid.radioCellAt({75, 30}), -1) << "the third place of the second row is empty";
    // x 31 is both the right edge of cell 3 and the left edge of cell 4; the lower index wins.
    EXPECT_EQ(grid.radioCellAt({31, 30}), 3) << "a shared edge belongs to the first cell";
}

// Grids a definition may describe although nothing can be laid out or counted from 0.
TEST_F(EditDrawing, OddGridsDrawWithoutFault) {
    // One grid with the texts and the number of cells expected of it. The two differ for the
    // million rows: each row is 40 / 1000000 of a pixel high, so no text is drawn, yet the three
    // cells still exist.
    struct Case {
        const char* name;
        int rows, min, max, value;
        Log texts;
        size_t cells;
    };
    const Case cases[] = {
        {"no rows", 0, 0, 4, 2, {}, 0},
        {"negative rows", -3, 0, 4, 2, {}, 0},
        {"an empty range", 2, 5, 4, -1, {}, 0},
        {"a range from 2", 2, 2, 6, 4, {"2", "3", "4", "5", "6"}, 5},
        {"more rows than values", 4, 0, 1, 1, {"0", "1"}, 2},
        {"a million rows, too thin for text", 1000000, 0, 2, 1, {}, 3},
    };
    for (const Case& c : cases) {
        EditInfo info = item(c.max);
        info.min = c.min;
        info.radio = true;
        info.radio_rows = c.rows;
        MidiEdit& grid = edit(info, {0, 0, 92, 42});
        grid.setValue(c.value);
        EXPECT_EQ(drawnTexts(grid), c.texts) << c.name;
        EXPECT_EQ(grid.radioCells().size(), c.cells) << c.name;
        // Without cells, even a place well inside the field must report -1 and not an index into
        // an empty list.
        if (c.cells == 0)
            EXPECT_EQ(grid.radioCellAt({10, 10}), -1) << c.name;
    }
}

// The cells a grid drawing filled as selected: rounded fills inside one of its cells.
std::vector<size_t> FilledCells(const RecordingPainter& recorder,
                                const std::vector<ui::Rect>& cells) {
    std::vector<size_t> filled;
    for (const PaintCall& call : recorder.calls()) {
        // Other shapes are passed over before their values are read as a rectangle.
        if (call.op != "fill" || call.shape != "rounded")
            continue;
        const ui::Rect r = RectOf(call);
        // A selected cell is filled 2 pixels inside its edges: the cell {1, 1, 30, 20} is matched
        // by a fill of {3, 3, 26, 16}. The comparison is exact, which works because these fields
        // divide into whole pixels.
        for (size_t i = 0; i < cells.size(); ++i)
            if (r ==
                ui::Rect{cells[i].x + 2, cells[i].y + 2, cells[i].width - 4, cells[i].height - 4})
                filled.push_back(i);
    }
    return filled;
}

// The filled index is the value less min: in 2..6 the value 6 fills cell 4 and the value 2 fills
// cell 0. The value -1 lies below min and fills no cell.
TEST_F(EditDrawing, TheCellOfTheValueCountedFromMinIsFilled) {
    struct Case {
        int min, max, value;
        std::vector<size_t> filled;
    };
    for (const Case& c :
         {Case{0, 4, 4, {4}}, Case{2, 6, 2, {0}}, Case{2, 6, 6, {4}}, Case{2, 6, -1, {}}}) {
        EditInfo info = item(c.max);
        info.min = c.min;
        info.radio = true;
        info.radio_rows = 2;
        MidiEdit& grid = edit(info, {0, 0, 92, 42});
        grid.setValue(c.value);
        RecordingPainter recorder;
        draw(grid, recorder);
        EXPECT_EQ(FilledCells(recorder, grid.radioCells()), c.filled)
            << c.min << ".." << c.max << " at " << c.value;
    }
}

TEST_F(EditDrawing, AnInitiallyDeletedFieldShowsThePlaceholderUntilItsFirstValue) {
    EditInfo info = item();
    info.initially_deleted = true;
    MidiEdit& e = edit(info);
    RecordingPainter before;
    draw(e, before);
    EXPECT_EQ(Texts(before), Log{});
    // Asserted and not just expected, because the next line reads the first call. Its rectangle is
    // the 120 x 22 field less a line of 1 pixel on each side.
    ASSERT_EQ(before.calls().size(), 1u) << "the deleted fill and nothing else";
    EXPECT_EQ(RectOf(before.calls()[0]), (ui::Rect{1, 1, 118, 20}));

    // A value received for the field's address ends the placeholder state, so the next drawing
    // shows the number.
    rig.receive(e, kAddress, 5);
    EXPECT_EQ(drawnTexts(e), Log{"5"});
}

// The colours of the two spin arrows, told apart by their side of the middle.
struct ArrowColors {
    // Stays empty if no arrow pixel was found in its half, so a missing arrow fails the comparison
    // with the expected colour.
    std::optional<Color> up;
    std::optional<Color> down;
};

// Collects single-pixel fills from the column's left edge onwards and sorts them by the middle of
// the column. Each later pixel overwrites the colour, so an arrow is taken to have one colour
// throughout.
ArrowColors Arrows(const RecordingPainter& recorder, ui::Rect column) {
    ArrowColors colors;
    const float middle = column.y + column.height / 2;
    for (const PaintCall& call : recorder.calls()) {
        const std::optional<Color> c = FillColor(call);
        // At one UI unit the arrows are drawn pixel by pixel.
        const ui::Rect r = c && call.shape == "rect" ? RectOf(call) : ui::Rect{};
        if (r.width != 1 || r.height != 1 || r.x < column.x)
            continue;
        (r.y < middle ? colors.up : colors.down) = *c;
    }
    return colors;
}

// The range is 3..9. The upper arrow steps towards min, so it is inactive at 3 and also at -1,
// which lies below the range. The lower arrow is inactive at 9, and at 5 both are active.
TEST_F(EditDrawing, ComboArrowsAreInactiveAtTheirEnds) {
    struct Case {
        int value;
        bool upInactive, downInactive;
    };
    for (const Case& c : {Case{3, true, false}, Case{-1, true, false}, Case{5, false, false},
                          Case{9, false, true}}) {
        EditInfo info = item(9);
        info.min = 3;
        info.combo = true;
        MidiEdit& combo = edit(info);
        combo.setValue(c.value);
        RecordingPainter recorder;
        draw(combo, recorder);
        const ui::ColorSettings& cs = combo.colorSettings();
        const ArrowColors arrows = Arrows(recorder, combo.arrowRect());
        EXPECT_EQ(arrows.up, cs.arrowColor(c.upInactive, false)) << c.value;
        EXPECT_EQ(arrows.down, cs.arrowColor(c.downInactive, false)) << c.value;
    }
}

// The bar of a band: the gradient fill and the part of the band it covers.
struct Bar {
    ui::Rect rect;
    // False for the plain fills, which are the empty track and the centre spot.
    bool gradient;
};

// Keeps the rectangles with exactly the band's top and height, in drawing order. The tests rely on
// that order: the track comes at index 0 and the bar or spot at index 1.
std::vector<Bar> BandFills(const RecordingPainter& recorder, ui::Rect band) {
    std::vector<Bar> fills;
    for (const PaintCall& call : recorder.calls()) {
        if (call.op != "fill" || call.shape != "rect")
            continue;
        const ui::Rect r = RectOf(call);
        if (r.y == band.y && r.height == band.height)
            fills.push_back({r, IsGradientFill(call)});
    }
    return fills;
}

TEST_F(EditDrawing, ABipolarBandGrowsFromItsCentre) {
    EditInfo info = item(127);
    // The offset puts the centre at the value 64, where value plus offset is 0.
    info.offset = -64;
    MidiEdit& e = edit(info, {0, 0, 140, 22});
    const ui::Rect band = e.sliderRect();
    ASSERT_GE(band.width, 4.0f);
    // The centre's distance from the left end, cut to a whole pixel. A band 101 wide would give
    // 100 * 64 / 127 = 50.4, so 50.
    const float s = std::trunc((band.width - 1) * 64 / 127.0f);
    const float centre = band.x + s;

    // 84: a gradient bar that starts at the centre and runs right.
    e.setValue(84);
    RecordingPainter right;
    draw(e, right);
    const auto rightFills = BandFills(right, band);
    ASSERT_GE(rightFills.size(), 2u);
    EXPECT_EQ(rightFills[0].rect, band) << "the empty track first";
    ASSERT_TRUE(rightFills[1].gradient);
    EXPECT_EQ(rightFills[1].rect.x, centre);
    EXPECT_EQ(rightFills[1].rect.x + rightFills[1].rect.width, band.x + band.width);

    // 44: a gradient bar in the part left of the centre.
    e.setValue(44);
    RecordingPainter left;
    draw(e, left);
    const auto leftFills = BandFills(left, band);
    ASSERT_GE(leftFills.size(), 2u);
    ASSERT_TRUE(leftFills[1].gradient);
    EXPECT_EQ(leftFills[1].rect.x, band.x);
    EXPECT_EQ(leftFills[1].rect.width, s);

    // 64: only a spot of two pixels at the centre.
    e.setValue(64);
    RecordingPainter spot;
    draw(e, spot);
    const auto spotFills = BandFills(spot, band);
    // An exact count here: the track and the spot, with no bar beside them.
    ASSERT_EQ(spotFills.size(), 2u);
    EXPECT_FALSE(spotFills[1].gradient);
    EXPECT_EQ(spotFills[1].rect.width, 2.0f);
    // Computed from the full width and not truncated, so it can differ from s: 50.9 against 50 for
    // a band 101 wide. The spot is therefore checked as a two-pixel span that must contain this
    // place.
    const float place = band.x + band.width * 64 / 127.0f;
    EXPECT_LE(spotFills[1].rect.x, place);
    EXPECT_GE(spotFills[1].rect.x + 2, place) << "the spot covers the centre's place";
}

// Ranges and centres near the int limits draw as small ones do: the bar lies on the value's
// side of the centre, and the value at the centre is a spot.
TEST_F(EditDrawing, ABipolarBandNearTheIntLimitsGrowsFromItsCentre) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    struct Case {
        int min, max, offset, value;
        // Where the value lies from the centre, which is the offset with its sign turned. In
        // 100..max with the offset -(max - 5) the centre is max - 5, so 200 lies left of it and
        // max right.
        enum Side { Left, Right, Spot } side;
    };
    const Case cases[] = {
        {lo, hi, -1, lo, Case::Left}, // the centre's distance from min passes int
        {lo, hi, -1, hi, Case::Right},
        {lo, hi, -1, 1, Case::Spot},
        {lo, hi, lo, lo + 1, Case::Left}, // the centre itself is past int
        {lo, hi, lo, hi - 1, Case::Left},
        {100, hi, -(hi - 5), 200, Case::Left}, // min plus the centre passes int
        {100, hi, -(hi - 5), hi, Case::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.min << ".." << c.max << " offset " << c.offset << " value " << c.value);
        EditInfo info = item(127);
        info.min = c.min;
        info.max = c.max;
        info.offset = c.offset;
        MidiEdit& e = edit(info, {0, 0, 140, 22});
        const ui::Rect band = e.sliderRect();
        ASSERT_GE(band.width, 4.0f);
        e.setValue(c.value);
        RecordingPainter recorder;
        draw(e, recorder);
        const auto fills = BandFills(recorder, band);
        ASSERT_GE(fills.size(), 2u);
        EXPECT_EQ(fills[0].rect, band) << "the empty track first";
        const Bar& bar = fills[1];
        // Only the ends of the bar are checked, not its exact pixels. A left bar starts at the
        // band's left edge and stops short of the right one; a right bar starts inside and reaches
        // the right edge.
        switch (c.side) {
        case Case::Left:
            ASSERT_TRUE(bar.gradient);
            EXPECT_EQ(bar.rect.x, band.x);
            EXPECT_LT(bar.rect.width, band.width);
            break;
        case Case::Right:
            ASSERT_TRUE(bar.gradient);
            EXPECT_GT(bar.rect.x, band.x);
            EXPECT_EQ(bar.rect.x + bar.rect.width, band.x + band.width);
            break;
        case Case::Spot:
            EXPECT_FALSE(bar.gradient);
            EXPECT_EQ(bar.rect.width, 2.0f);
            break;
        }
    }
}

TEST_F(EditDrawing, TheFieldIsGreyWhileItsPanelIsGreyed) {
    EditInfo info = item(127);
    MidiEdit& e = edit(info, {0, 0, 140, 22});
    e.setValue(100);
    // The panel is greyed after the value was set, so the drawing has to ask for the panel's state
    // when it runs.
    rig.panel.grayed = true;
    RecordingPainter recorder;
    draw(e, recorder);
    const ui::ColorSettings& cs = e.colorSettings();
    Color text{};
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text")
            text = call.run.color;
    EXPECT_EQ(text, cs.inactiveColor());
}

// A stand-alone name table returning 0xRRGGBB. Any name besides the two, \"Blue\" included, gives
// 0.
uint32_t PrimaryColors(std::string_view name) {
    return name == "Red" ? 0xFF0000 : name == "Green" ? 0x00FF00 : 0;
}

// True when the drawing filled something in exactly the colour.
bool Filled(const RecordingPainter& recorder, Color color) {
    // An empty FillColor never equals a colour, so texts and gradient fills don't count.
    for (const PaintCall& call : recorder.calls())
        if (FillColor(call) == color)
            return true;
    return false;
}

TEST_F(EditDrawing, TheSwatchShowsTheNamedColourInItsGreyWhileInactive) {
    // The lookup is global, so it is set and cleared by an object: the destructor also runs when a
    // test leaves early, and later tests don't meet this table.
    struct Lookup {
        Lookup() { SetColorNameLookup(&PrimaryColors); }
        ~Lookup() { SetColorNameLookup(nullptr); }
    } lookup;
    EditInfo info = combo(2);
    info.color_provider = "colors";
    MidiEdit& e = edit(info);
    e.setItemList({"Red", "Green", "Blue"});
    e.setValue(0);
    RecordingPainter active;
    draw(e, active);
    EXPECT_TRUE(Filled(active, Color::fromRgb(255, 0, 0)));
    // Starts at -1 so that a drawing without any text fails the check below.
    float textX = -1;
    for (const PaintCall& call : active.calls())
        if (call.op == "text")
            textX = call.values.at(0);
    // The bound is 5 + trunc(13.64) = 18 pixels for a field 22 high.
    EXPECT_GT(textX, 5 + std::trunc(22 * 0.62f)) << "the text stands right of the swatch";

    rig.panel.grayed = true;
    RecordingPainter grey;
    draw(e, grey);
    // The expected grey comes from the same conversion the colour class offers, so no weights are
    // repeated here.
    const int g = Color::grayscale(255, 0, 0);
    EXPECT_TRUE(Filled(grey, Color::fromRgb(g, g, g)));
    EXPECT_FALSE(Filled(grey, Color::fromRgb(255, 0, 0)));
}

TEST_F(EditDrawing, TheValueTextFadesAtTheRightEdgeInsteadOfAnEllipsis) {
    EditInfo info = item(2);
    info.combo = true;
    MidiEdit& combo = edit(info, {0, 0, 60, 22});
    combo.setItemList({"A very long name of a tone", "B", "C"});
    combo.setValue(0);
    RecordingPainter recorder;
    draw(combo, recorder);
    bool faded = false;
    // One clipped text call anywhere in the drawing is enough. The recorded text itself stays
    // whole, which shows that no ellipsis was put in.
    for (const PaintCall& call : recorder.calls())
        faded = faded || call.op == "textClip";
    EXPECT_TRUE(faded);
    EXPECT_EQ(Texts(recorder), Log{"A very long name of a tone"}) << "the whole text, cut";
}

TEST_F(EditDrawing, TheTipHoldsTheValueTextOnlyWhileItIsCut) {
    EditInfo info = item(1);
    MidiEdit& e = edit(info, {0, 0, 60, 22});
    e.setItemList({"A name far too long for the field", "Short"});
    e.setValue(0);
    e.updateTooltip();
    EXPECT_EQ(e.tip(), "A name far too long for the field");
    e.setValue(1);
    e.updateTooltip();
    EXPECT_EQ(e.tip(), "");
    e.setValue(0);
    e.setRect({0, 0, 600, 22});
    // The tip has to be worked out again after a change of the value or of the rectangle; the test
    // calls this after both.
    e.updateTooltip();
    EXPECT_EQ(e.tip(), "") << "it fits a wider field";

    // A tip given in the info wins even though this text is cut just as the first one was.
    info.tip = "Tone colour";
    MidiEdit& fixed = edit(info, {0, 0, 60, 22});
    fixed.setItemList({"A name far too long for the field", "Short"});
    fixed.setValue(0);
    fixed.updateTooltip();
    EXPECT_EQ(fixed.tip(), "Tone colour");
}

TEST_F(EditDrawing, ANoteLearnWaitDrawsTheTextOnlyInItsOnPhase) {
    MidiEdit& e = edit(item());
    e.setValue(60);
    e.startWaiting();
    ASSERT_TRUE(e.waiting());
    // Doesn't assume which phase a wait begins with: whichever it is, text is drawn exactly when
    // the blink is on, and one timeout turns that round.
    const bool firstPhase = e.blinkOn();
    EXPECT_EQ(drawnTexts(e).empty(), !firstPhase);
    e.blinkTimer().timeout();
    EXPECT_EQ(drawnTexts(e).empty(), firstPhase);
}

} // namespace
} // namespace kvtest
