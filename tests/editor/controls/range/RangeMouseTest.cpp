/*
 * Checks how presses, drags and double clicks change a range. A press on the bar sets a value from
 * its x position and goes on as a bar drag, while a press elsewhere drags the end of that half
 * with the real pointer hidden. The drag mode links press, move and release, and is 0 when no drag
 * runs.
 */
#include "RangeFixture.h"
#include "ui/platform/PlatformServices.h"

namespace kvtest {
namespace {

// A 90 x 22 range of 0..127 at a UI unit of 1: the bar runs from x 28 to 62 and from y 5 to
// 17; a press counts on it from y 4 to 19.
class RangeMouse : public RangeTest {
protected:
    static MouseEvent at(int x, int y = 11, int button = 1) {
        return MouseEvent{.button = button, .x = x, .y = y};
    }
};

// The margins take 28 on either side of 90, leaving 34. In the key form they take 34 each, leaving
// 22, and the bar is 14 high instead of 12.
TEST_F(RangeMouse, TheBarLiesBetweenTheTextMargins) {
    MidiRange& r = range(item());
    EXPECT_EQ(r.sliderRect(), (ui::Rect{28, 5, 34, 12}));
    RangeInfo keys = noteItem();
    keys.piano = true;
    EXPECT_EQ(range(keys).sliderRect(), (ui::Rect{34, 4, 22, 14})) << "wider margins, less band";
}

// The value is (x - 28) / 34 of the span of 127: x 45 gives 63.5, so 63. Moving on from 62 to 400
// gives 127 again and sends nothing more, hence a single 7F in the log.
TEST_F(RangeMouse, AClickOnTheBarSetsTheLowEndAndTheDragTheHighEnd) {
    MidiRange& r = range(item());
    r.onMouseDown(at(45));
    EXPECT_EQ(r.value(true), 63) << "63.5 truncated";
    EXPECT_EQ(r.dragMode(), 2);
    r.onMouseMove(at(62));
    EXPECT_EQ(r.value(false), 127) << "the right end of the bar";
    r.onMouseMove(at(400));
    r.onMouseMove(at(-400, 60));
    EXPECT_EQ(r.value(false), 0) << "far past either end: clamped";
    r.onMouseUp(at(-400, 60));
    EXPECT_EQ(r.dragMode(), 0);
    EXPECT_EQ(pointer.journal, Log{}) << "the pointer stays visible on the bar";
    EXPECT_EQ(rig.sent(), (Log{"change 460010 3F", "request 460010", "change 460011 7F",
                               "request 460011", "change 460011 00", "request 460011"}));
}

// Shift matters only at the press. It is released before the move, and the drag still leaves the
// low end at 10.
TEST_F(RangeMouse, WithShiftTheClickSetsTheHighEndAndTheDragStillMovesIt) {
    MidiRange& r = range(item());
    r.setLowValue(10);
    setModifiers(ui::kModifierShift);
    r.onMouseDown(at(45));
    EXPECT_EQ(r.value(true), 10);
    EXPECT_EQ(r.value(false), 63);
    setModifiers(0);
    r.onMouseMove(at(28));
    EXPECT_EQ(r.value(true), 10);
    EXPECT_EQ(r.value(false), 0);
}

// The edges of the press area belong to the bar. Off it, x below 45 picks the low end, even right
// above or below the bar.
TEST_F(RangeMouse, APressOffTheBarDragsTheEndOfItsHalf) {
    struct Case {
        int x, y;
        int dragMode; // 1 low, 2 bar, 3 high
    };
    const Case cases[] = {
        {28, 4, 2}, {62, 19, 2}, {27, 11, 1}, {63, 11, 3},
        {40, 3, 1}, {50, 20, 3}, {44, 0, 1},  {45, 21, 3},
    };
    for (const Case& c : cases) {
        MidiRange& r = range(item());
        r.onMouseDown(at(c.x, c.y));
        EXPECT_EQ(r.dragMode(), c.dragMode) << c.x << "," << c.y;
        r.onMouseUp(at(c.x, c.y));
    }
}

// The first move only warps the hidden pointer to the spot that stands for the current value;
// later moves read the pointer's own position, not the event's x. Release and loss of focus both
// restore the place first, then show the pointer, then let go of it.
TEST_F(RangeMouse, AMarginDragMovesItsEndWithTheHiddenPointerAndPutsItBack) {
    MidiRange& r = range(item());
    r.setHighValue(100);
    pointer.at = {300, 200};
    r.onMouseDown(at(5));
    EXPECT_EQ(r.dragMode(), 1);
    EXPECT_EQ(pointer.journal, (Log{"grab", "hide"}));
    r.onMouseMove(at(6));
    EXPECT_EQ(pointer.journal.back(), "warp 5.50,200") << "an unset low end starts at min";
    pointer.at.x = 504.5f;
    r.onMouseMove(at(7));
    EXPECT_EQ(r.value(true), 64);
    EXPECT_EQ(r.value(false), 100);
    pointer.journal.clear();
    r.onMouseUp(at(7));
    EXPECT_EQ(pointer.journal, (Log{"warp 300,200", "show", "release"}));
    EXPECT_EQ(r.dragMode(), 0);

    pointer.at = {300, 200};
    r.onMouseDown(at(85));
    EXPECT_EQ(r.dragMode(), 3);
    r.onMouseMove(at(86));
    pointer.at.x = 5;
    r.onMouseMove(at(87));
    EXPECT_EQ(r.value(false), 0);
    EXPECT_EQ(r.value(true), 64);
    pointer.journal.clear();
    r.onKillFocus();
    EXPECT_EQ(pointer.journal, (Log{"warp 300,200", "show", "release"})) << "focus lost";
    EXPECT_EQ(r.dragMode(), 0);
}

// The high end goes to the item's own maximum, 99 or 63 in hex, not to 127.
TEST_F(RangeMouse, ADoubleClickSetsTheFullSpanLowEndFirst) {
    MidiRange& r = range(item(99));
    r.setLowValue(20);
    r.setHighValue(30);
    r.onMouseDoubleClick(at(10, 11, 2));
    EXPECT_EQ(r.text(), "0|99");
    EXPECT_EQ(rig.sent(),
              (Log{"change 460010 00", "request 460010", "change 460011 63", "request 460011"}));
}

// Presses on the bar and in the margin are both tried. The text "|" means that both ends are still
// unset.
TEST_F(RangeMouse, OtherButtonsDoNothingOnPress) {
    MidiRange& r = range(item());
    r.onMouseDown(at(45, 11, 2));
    r.onMouseDown(at(5, 11, 4));
    EXPECT_EQ(r.dragMode(), 0);
    EXPECT_EQ(r.text(), "|");
    EXPECT_EQ(pointer.journal, Log{});
}

} // namespace
} // namespace kvtest
