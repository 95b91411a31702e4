#pragma once

#include "core/graphics/Geometry.h"

#include <algorithm>

namespace ui {

// A cursor that cuts a rect into consecutive slices along one direction: each slice spans the
// whole rect across the direction and starts where the previous one ended. Layout placement and
// control painters cut their room with it.
template <Direction D>
class RectIterator {
public:
    // The origin is clamped to non-negative values with the far edge kept, so a rect starting
    // left of (or above) 0 shrinks by as much.
    explicit RectIterator(Rect r) {
        m_rect.x = std::max(r.x, 0.0f);
        m_rect.width = std::max(r.x + r.width - m_rect.x, 0.0f);
        m_rect.y = std::max(r.y, 0.0f);
        m_rect.height = std::max(r.y + r.height - m_rect.y, 0.0f);
    }

    const Rect& rect() const { return m_rect; }
    // The extent along the direction.
    float size() const { return D == Horizontal ? m_rect.width : m_rect.height; }
    // What is left beyond the cursor (negative after advanceBy past the end).
    float room() const { return size() - m_offset; }

    // A slice of n, or of the room when less is left.
    Rect next(float n) { return advanceBy(std::min(room(), n)); }
    // A slice that leaves n at the far end (empty when less than n is left).
    Rect nextR(float n) { return advanceBy(std::max(room() - n, 0.0f)); }
    // A slice up to the far end.
    Rect rest() { return advanceBy(std::max(room(), 0.0f)); }
    Rect advance(float n, bool fromEnd) { return fromEnd ? nextR(n) : next(n); }
    // A slice of exactly n, unclamped.
    Rect advanceBy(float n) {
        const Rect slice = D == Horizontal ? Rect{m_rect.x + m_offset, m_rect.y, n, m_rect.height}
                                           : Rect{m_rect.x, m_rect.y + m_offset, m_rect.width, n};
        m_offset += n;
        return slice;
    }

private:
    Rect m_rect;
    float m_offset = 0;
};

} // namespace ui
