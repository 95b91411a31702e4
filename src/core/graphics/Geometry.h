#pragma once

#include <span>

// The toolkit's plain geometry values: logical points, origin top left, y downwards. They live
// in the core library so that core code that draws for the toolkit (SVG rendering) can take and
// return them.

namespace ui {

enum Horizontal_Align { Left = 0, HCenterWhole = 1, HCenter = 2, Right = 3 };
enum Vertical_Align { Top = 0, VCenterWhole = 1, VCenter = 2, Bottom = 3 };
enum Direction : int { Horizontal = 0, Vertical = 1 };

// A position.
struct Point {
    float x = 0;
    float y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect;

// An extent.
struct Size {
    float width = 0;
    float height = 0;

    // This size scaled uniformly to fit inside `target`; a zero width or height
    // is not checked (the result is then infinite or not a number).
    Size fittedTo(Size target) const;
    // The rectangle (0, 0, width, height).
    Rect toLocalRect() const;

    bool operator==(const Size&) const = default;
};

// Top-left corner and extent. A width or height of 0 or less makes it empty; drawing
// operations skip empty rectangles.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Sets the width and moves x by the alignment's share of the old width minus the new.
    void setWidth(float w, Horizontal_Align align);
    // Sets the height and moves y by the alignment's share of the old height minus the new.
    void setHeight(float h, Vertical_Align align);

    // Origin rounded down; width and height reach the old far edges, rounded to nearest.
    Rect pixelized() const;
    // The point at `degrees` (counter-clockwise on screen from the positive x axis) on the
    // circle centred here with radius half the smaller side times factor.
    Point getDegPoint(double degrees, double factor) const;
    // The largest square centred here, its origin offsets truncated to whole numbers.
    Rect squared() const;

    bool isEmpty() const { return !(width > 0 && height > 0); }

    bool operator==(const Rect&) const = default;
};

// Even-odd test of the point against the closed polygon.
bool poly_contains(std::span<const Point> polygon, Point p);
// The smallest x and y of the points to the largest; the largest start from 0.
Rect poly_bounds(std::span<const Point> polygon);

} // namespace ui
