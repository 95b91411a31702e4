/*
 * Checks the drag that changes a value by moving the pointer across the screen. A test starts a
 * drag with a value, a range, a direction and a default, then moves the fake pointer and reads the
 * value that move() returns. The first move() after a start places the pointer where the start
 * value lies, so tests of other positions call it once before setting the pointer. The fake's
 * journal shows the order of grabbing, hiding, warping and releasing.
 */
#include "ui_dialogs/values/ValueChanger.h"

#include "ui_dialogs/values/FakePointer.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class ValueChangerTest : public testing::Test {
protected:
    // Declared before the changer, which is constructed with it.
    kvtest::FakePointer pointer;
    ValueChanger changer{pointer};
};

// The span leaves out 5 pixels on each side and ends on the last pixel inside: 100 + 5 = 105 and
// 100 + 800 - 1 - 5 = 894. A vertical drag uses the height instead: 50 + 600 - 1 - 5 = 644.
TEST_F(ValueChangerTest, StartTakesTheInsetWorkAreaAsTheSpanAndHidesAndGrabsThePointer) {
    pointer.work = {100, 50, 800, 600};
    pointer.at = {300, 200};
    changer.start(40, 0, 127, ui::Horizontal, 7);
    EXPECT_EQ(changer.spanStart(), 105);
    EXPECT_EQ(changer.spanEnd(), 894);
    EXPECT_EQ(changer.startValue(), 40);
    EXPECT_EQ(changer.startPoint(), (ui::Point{300, 200}));
    EXPECT_EQ(pointer.journal, (Lines{"grab", "hide"}));

    changer.start(40, 0, 127, ui::Vertical, 7);
    EXPECT_EQ(changer.spanStart(), 55);
    EXPECT_EQ(changer.spanEnd(), 644);
}

// Both ends belong to the range, so 127 is kept while 128 gives the default 7.
TEST_F(ValueChangerTest, AValueOutsideTheRangeStartsFromTheDefault) {
    for (int value : {-1, 128, INT_MIN}) {
        changer.start(value, 0, 127, ui::Horizontal, 7);
        EXPECT_EQ(changer.startValue(), 7) << value;
    }
    changer.start(127, 0, 127, ui::Horizontal, 7);
    EXPECT_EQ(changer.startValue(), 127);
}

TEST_F(ValueChangerTest, TheFirstMovePutsTheHiddenPointerWhereTheStartValueLies) {
    pointer.at = {300, 200};
    changer.start(64, 0, 127, ui::Horizontal, 0);
    pointer.journal.clear();
    // 5 + 999 * 64 / 127 + 0.5; the other coordinate is the pointer's.
    EXPECT_EQ(changer.move(), 64);
    EXPECT_EQ(pointer.journal, (Lines{"hide", "warp 508.93,200"}));
    pointer.journal.clear();
    EXPECT_EQ(changer.move(), 64);
    EXPECT_EQ(pointer.journal, Lines{"hide"}) << "only the first move warps";
}

// The given point supplies only the coordinate across the drag, 33. The other one, 400, is
// replaced by the place of the value: 5 + 0 + 0.5 at the top for the maximum.
TEST_F(ValueChangerTest, AVerticalDragPutsTheMaximumAtTheTopAndTakesTheGivenPointsX) {
    changer.start(127, 0, 127, ui::Vertical, 0);
    EXPECT_EQ(changer.move(ui::Point{33, 400}), 127);
    EXPECT_EQ(pointer.journal.back(), "warp 33,5.50");
}

// Halfway, at 504.5, the value is 499.5 / 999 * 127 = 63.5, which rounds up to 64. Going down, 405
// lies 400 of 799 points from the top: 127 - 63.58 = 63.42 gives 63. Positions beyond the span
// count as its nearer end.
TEST_F(ValueChangerTest, TheWholeSpanSweepsTheWholeRangeRoundedToTheNearestValue) {
    struct Row {
        ui::Direction direction;
        float at;
        int expected;
    };
    const Row rows[] = {
        {ui::Horizontal, 5, 0},      {ui::Horizontal, 1004, 127}, {ui::Horizontal, 0, 0},
        {ui::Horizontal, 1009, 127}, {ui::Horizontal, 504.5, 64}, {ui::Horizontal, 500, 63},
        {ui::Horizontal, 1e9f, 127}, {ui::Horizontal, -1e9f, 0},  {ui::Vertical, 5, 127},
        {ui::Vertical, 804, 0},      {ui::Vertical, 405, 63},     {ui::Vertical, 900, 0},
        {ui::Vertical, -40, 127},
    };
    for (const Row& row : rows) {
        changer.start(10, 0, 127, row.direction, 0);
        // Uses up the warp of the first move, which would otherwise overwrite the position set
        // next.
        changer.move();
        (row.direction == ui::Horizontal ? pointer.at.x : pointer.at.y) = row.at;
        EXPECT_EQ(changer.move(), row.expected) << row.direction << " at " << row.at;
    }
}

// At 274.73 the value is -10 + 269.73 / 999 * 20 = -4.6, which must give -5. Adding 0.5 and
// casting to int would give -4, because a cast cuts towards zero; negative values need a true
// floor.
TEST_F(ValueChangerTest, BelowZeroTheDragRoundsToTheNearestValueToo) {
    struct Row {
        float at;
        int expected;
    };
    // Over -10..10 the span's 999 points take 20 steps, about 50 points each.
    const Row rows[] = {
        {5, -10}, {0, -10}, {1004, 10}, {504.5, 0}, {274.73f, -5}, {284.72f, -4}, {-1e9f, -10},
    };
    for (const Row& row : rows) {
        changer.start(0, -10, 10, ui::Horizontal, 0);
        changer.move();
        pointer.at.x = row.at;
        EXPECT_EQ(changer.move(), row.expected) << "at " << row.at;
    }
}

// With equal limits, or a span of no length, there is nothing to divide by, and the position
// counts as the end of the span.
TEST_F(ValueChangerTest, AnEmptyRangeOrSpanCountsAsTheFarEnd) {
    changer.start(5, 5, 5, ui::Horizontal, 0);
    EXPECT_EQ(changer.move(), 5);
    EXPECT_EQ(pointer.journal.back(), "warp 1004.50,0");

    // The width of 11 puts both ends of the span at 5, so even the start value 3 gives way to the
    // maximum.
    pointer.work = {0, 0, 11, 10};
    changer.start(3, 0, 100, ui::Horizontal, 0);
    EXPECT_EQ(changer.move(), 100);
}

// INT_MAX - INT_MIN does not fit in an int, so the width of the range has to be computed in a
// wider type.
TEST_F(ValueChangerTest, TheFullIntRangeNeverOverflows) {
    changer.start(0, INT_MIN, INT_MAX, ui::Horizontal, 0);
    changer.move();
    pointer.at.x = 1004;
    EXPECT_EQ(changer.move(), INT_MAX);
    pointer.at.x = 0;
    EXPECT_EQ(changer.move(), INT_MIN);
}

// The pointer is moved before it is shown, so it does not appear at the place where the drag
// ended. Without an argument it returns to the start point, otherwise to the point given.
TEST_F(ValueChangerTest, StopPutsThePointerBackShowsItAndEndsTheGrab) {
    pointer.at = {300, 200};
    changer.start(64, 0, 127, ui::Horizontal, 0);
    changer.move();
    pointer.journal.clear();
    changer.stop();
    EXPECT_EQ(pointer.journal, (Lines{"warp 300,200", "show", "release"}));
    EXPECT_EQ(pointer.at, (ui::Point{300, 200}));

    changer.start(64, 0, 127, ui::Horizontal, 0);
    pointer.journal.clear();
    changer.stop(ui::Point{12, 34});
    EXPECT_EQ(pointer.journal, (Lines{"warp 12,34", "show", "release"}));
}

TEST_F(ValueChangerTest, WhereThePointerCannotBeWarpedTheDragFollowsItsTravel) {
    pointer.warpable = false;
    pointer.at = {300, 200};
    changer.start(64, 0, 127, ui::Horizontal, 0);
    // The start value stays under the pointer: its travel counts from where 64 lies.
    EXPECT_EQ(changer.move(), 64);
    // The value 64 lies 503.43 points into the span. Travel of +496 passes the end at 999, -504
    // passes the beginning, and -252 leaves 251.43, which is 31.96 and rounds to 32.
    pointer.at.x = 300 + 496;
    EXPECT_EQ(changer.move(), 127);
    pointer.at.x = 300 - 504;
    EXPECT_EQ(changer.move(), 0);
    pointer.at.x = 300 - 252;
    EXPECT_EQ(changer.move(), 32);
    changer.stop();
    EXPECT_EQ(pointer.journal, (Lines{"grab", "show", "release"}))
        << "the pointer is neither hidden nor moved";
}

} // namespace
