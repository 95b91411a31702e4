/*
 * Scales, resizes and rounds float rectangles and tests points against polygons. The two Rect
 * setters change the object in place through one shared alignment helper, so both alignment enums
 * must keep the same numbering. The other functions return new values, and nothing here keeps
 * state.
 */
#include "core/graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {
namespace {

// The distance the origin moves when an extent of `oldExtent` becomes `newExtent`.
float AlignedShift(float oldExtent, float newExtent, int align) {
    // Positive when shrinking. From 10 to 5 the shift is 2, 2.5 or 5 for cases 1, 2 and 3;
    // truncating keeps a whole origin whole.
    const float d = oldExtent - newExtent;
    switch (align) {
    case 1:
        return std::trunc(d / 2);
    case 2:
        return d / 2;
    case 3:
        return d;
    default:
        return 0;
    }
}

} // namespace

Size Size::fittedTo(Size target) const {
    const float scale = std::min(target.width / width, target.height / height);
    return {width * scale, height * scale};
}

Rect Size::toLocalRect() const {
    return {0, 0, width, height};
}

void Rect::setWidth(float w, Horizontal_Align align) {
    // The shift needs the old width, so x moves before width is overwritten.
    x += AlignedShift(width, w, align);
    width = w;
}

void Rect::setHeight(float h, Vertical_Align align) {
    y += AlignedShift(height, h, align);
    height = h;
}

Rect Rect::pixelized() const {
    const float left = std::floor(x);
    const float top = std::floor(y);
    // Measured from the floored origin: x 1.6 with width 3 gives left 1 and width round(3.6) = 4.
    return {left, top, std::round(x + width - left), std::round(y + height - top)};
}

Point Rect::getDegPoint(double degrees, double factor) const {
    const double radius = std::min(width, height) / 2.0 * factor;
    const double a = degrees * M_PI / 180.0;
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    return {float(cx + radius * std::cos(a)), float(cy - radius * std::sin(a))};
}

Rect Rect::squared() const {
    const float side = std::min(width, height);
    return {x + std::trunc((width - side) / 2), y + std::trunc((height - side) / 2), side, side};
}

bool poly_contains(std::span<const Point> polygon, Point p) {
    bool inside = false;
    const size_t n = polygon.size();
    // j trails i, starting at the last point, so the closing edge is tested too; with no points n
    // - 1 wraps but the body never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // The ends must lie on different sides of p.y, which also rules out horizontal edges and
        // so a division by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Rect poly_bounds(std::span<const Point> polygon) {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = 0;
    float bottom = 0;
    for (const Point p : polygon) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // No points leave a negative width and height, which isEmpty reports as empty.
    return {left, top, right - left, bottom - top};
}

} // namespace ui
