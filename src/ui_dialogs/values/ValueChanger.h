#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/PointerService.h"
#include "ui/services/SystemPointer.h"

#include <optional>

// Turns a mouse drag with a hidden pointer into an integer between a minimum and a maximum: the
// pointer's travel over the work area of its screen (5 pixels in from each edge) sweeps the whole
// range, whatever the size of the control that drags. The control keeps one and calls start from
// its mouse-down, move from its mouse moves and stop when the drag ends. Where the pointer cannot
// be warped the drag follows the visible pointer from where the start value lies on that span.
// Main thread only.
class ValueChanger {
public:
    explicit ValueChanger(ui::PointerService& pointer = ui::SystemPointer())
        : m_pointer(&pointer) {}

    // Remembers the range and the start value (the default when the value lies outside
    // min..max), the pointer's position and the span of the work area; hides and grabs the
    // pointer.
    void start(int value, int min, int max, ui::Direction direction, int defaultValue);
    // The value for the pointer's position now; the first call after start first puts the
    // hidden pointer where the start value lies on the span. The other coordinate is the
    // point's, else the pointer's.
    int move(std::optional<ui::Point> at = std::nullopt);
    // Puts the pointer at the point (at the start point without one), shows it and ends the
    // grab.
    void stop(std::optional<ui::Point> at = std::nullopt);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int startValue() const { return m_value; }
    ui::Point startPoint() const { return m_startPoint; }
    int spanStart() const { return m_spanStart; }
    int spanEnd() const { return m_spanEnd; }

private:
    // The coordinate along the drag's direction.
    float along(ui::Point p) const { return m_direction == ui::Horizontal ? p.x : p.y; }
    // Puts the pointer (or, without warping, the drag's reference) at the start value.
    void placeAtStartValue(std::optional<ui::Point> at);

    ui::PointerService* m_pointer;
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    ui::Direction m_direction = ui::Horizontal;
    ui::Point m_startPoint;
    int m_spanStart = 0;
    int m_spanEnd = 0;
    bool m_firstMovePending = false;
    bool m_warping = true;
    // Added to the pointer's coordinate when the pointer cannot be warped.
    double m_offset = 0;
};
