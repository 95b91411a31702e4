/*
 * Works out where a value field lands on a step, a page move or a reset, and reads typed digits,
 * keeping each result within an int by widening to 64 bits or testing the limits first.
 */
#include "ui_dialogs/values/ValueSteps.h"

#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

Color DisabledTextColor(const ui::ColorSettings& colors) {
    return MergeColors(colors.controlColor(), colors.controlTextColor().saturated(0.33f), 0.3f);
}

int PageTarget(int value, int mid, int step, bool upwards) {
    const std::int64_t s = step < 1 ? 1 : step;
    const std::int64_t d = std::int64_t(value) - mid;
    const std::int64_t q = d / s, r = d % s;
    std::int64_t n = q;
    // Division truncates toward zero, so a negative r means q is already the boundary above, and a
    // positive r the one below. With mid 50 and step 10, 43 gives q 0 and r -7: up to 50, down to
    // 40.
    if (upwards && r >= 0)
        n = q + 1;
    else if (!upwards && r <= 0)
        n = q - 1;
    const std::int64_t target = mid + s * n;
    return target > INT_MAX ? INT_MAX : target < INT_MIN ? INT_MIN : int(target);
}

int RangePageTarget(int value, int min, int max, bool upwards) {
    const std::int64_t mid = (std::int64_t(min) + max + 1) / 2;
    // For 0..100 the anchor is 50 and the step 98 / 4 + 1 = 25.
    const std::int64_t step = (std::int64_t(max) - min - 2) / 4 + 1;
    return PageTarget(value, int(mid), int(step), upwards);
}

int StepTarget(int value, bool upwards) {
    if (upwards)
        return value == INT_MAX ? value : value + 1;
    return value == INT_MIN ? value : value - 1;
}

int RangeMiddle(int min, int max) {
    return int(min + (std::int64_t(max) - min + 1) / 2);
}

int ReadTypedNumber(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::int64_t magnitude = 0;
    const std::int64_t limit = negative ? -std::int64_t(INT_MIN) : INT_MAX;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return 0;
        // Clamping after each digit keeps the next multiplication far inside 64 bits, however long
        // the text is.
        magnitude = std::min(limit, magnitude * 10 + (ch - '0'));
    }
    return int(negative ? -magnitude : magnitude);
}

void TypeAhead::add(char ch) {
    m_text += ch;
    m_timer.stop();
    m_timer.start(kDelayMs);
}

std::string TypeAhead::take() {
    std::string text;
    text.swap(m_text);
    return text;
}
