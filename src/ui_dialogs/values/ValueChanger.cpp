#include "ui_dialogs/values/ValueChanger.h"

#include <algorithm>
#include <cmath>

namespace {

// Differences below this count as none: the span or the range has no length.
constexpr double kTiny = 1.1920929e-7;

// The fraction of the way from a to b that x lies at; 1 when a and b coincide.
double Fraction(double x, double a, double b) {
    return std::abs(a - b) < kTiny ? 1.0 : (x - a) / (b - a);
}

} // namespace

void ValueChanger::start(int value, int min, int max, ui::Direction direction, int defaultValue) {
    m_min = min;
    m_max = max;
    m_direction = direction;
    m_value = value < min || value > max ? defaultValue : value;
    m_startPoint = m_pointer->position();
    const ui::Rect work = m_pointer->workArea(m_startPoint);
    const ui::Rect inset{work.x + 5, work.y + 5, work.width - 10, work.height - 10};
    if (direction == ui::Horizontal) {
        m_spanStart = int(inset.x);
        m_spanEnd = int(inset.x + inset.width - 1);
    } else {
        m_spanStart = int(inset.y);
        m_spanEnd = int(inset.y + inset.height - 1);
    }
    m_warping = m_pointer->canWarp();
    m_offset = 0;
    m_pointer->grab();
    if (m_warping)
        m_pointer->setVisible(false);
    m_firstMovePending = true;
}

void ValueChanger::placeAtStartValue(std::optional<ui::Point> at) {
    const double t0 = Fraction(m_value, m_min, m_max);
    const double p =
        (m_direction == ui::Horizontal ? m_spanStart + double(m_spanEnd - m_spanStart) * t0
                                       : m_spanEnd + double(m_spanStart - m_spanEnd) * t0) +
        0.5;
    if (!m_warping) {
        // The pointer stays where it is: its travel from the start point counts from p.
        m_offset = p - along(m_startPoint);
        return;
    }
    ui::Point target = at ? *at : m_pointer->position();
    (m_direction == ui::Horizontal ? target.x : target.y) = float(p);
    m_pointer->warp(target);
}

int ValueChanger::move(std::optional<ui::Point> at) {
    if (m_warping)
        m_pointer->setVisible(false);
    if (m_firstMovePending) {
        placeAtStartValue(at);
        m_firstMovePending = false;
    }
    const double c = along(m_pointer->position()) + m_offset;
    const double t = Fraction(c, m_spanStart, m_spanEnd);
    const double min = m_min, max = m_max;
    const double v =
        (m_direction == ui::Horizontal ? min + (max - min) * t : max + (min - max) * t) + 0.5;
    // Rounded down after adding a half, which is to the nearest value on both sides of 0, and
    // limited in floating point first, so that no pointer position can overflow the int.
    const double limited = std::max(double(m_min), std::min(double(m_max), std::floor(v)));
    return int(limited);
}

void ValueChanger::stop(std::optional<ui::Point> at) {
    if (m_warping)
        m_pointer->warp(at ? *at : m_startPoint);
    m_pointer->setVisible(true);
    m_pointer->release();
}
