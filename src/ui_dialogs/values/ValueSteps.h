#pragma once

#include "core/app/Timer.h"
#include "core/graphics/Color.h"

#include <optional>
#include <string>

namespace ui {
class ColorSettings;
}

// Rules the value fields share.

// The text colour of a disabled field, or of a field that shows no value: the control colour
// with a third of the saturation of the control text colour mixed in at 0.3.
Color DisabledTextColor(const ui::ColorSettings& colors);

// A page step from the value in a range divided into steps of the size anchored at mid:
// upwards to the next step boundary above the value, or downwards to the one below. A step
// below 1 counts as 1, so a reversed or empty range never divides by zero.
int PageTarget(int value, int mid, int step, bool upwards);

// The page keys of a field over min..max: PageTarget with steps of a quarter of the range,
// anchored at its middle. Worked out in 64 bits, so that a range that reaches the int's limits
// pages like any other.
int RangePageTarget(int value, int min, int max, bool upwards);

// A one-step move (an arrow key, the wheel, an arrow cell) from the value: one up or one down,
// staying at the int's limit instead of wrapping past it, so that a step at either end of a
// range that reaches the limits stays at that end once the field clamps it to its range.
int StepTarget(int value, bool upwards);

// The value a field over min..max resets to without a default of its own: min plus half the
// number of values, rounded down; worked out in 64 bits as RangePageTarget is.
int RangeMiddle(int min, int max);

// The text of a decimal number typed into a value field: an optional leading '-' and digits. A
// lone "-" and a text with any other character after its first reads as 0; digits beyond what
// an int holds stop at the int's limit instead of wrapping.
int ReadTypedNumber(const std::string& text);

// The characters typed so far and the timer that applies them 750 ms after the last one. The
// timer keeps running afterwards and then finds the text empty.
class TypeAhead {
public:
    static constexpr int kDelayMs = 750;

    // Appends the character and restarts the timer.
    void add(char ch);
    // The text so far, which is cleared.
    std::string take();

    Timer& timer() { return m_timer; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    Timer m_timer;
};
