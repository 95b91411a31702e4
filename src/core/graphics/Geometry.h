#pragma once

// The toolkit's plain geometry values. They live in the core library so that
// core code that draws for the toolkit (SVG rendering) can take and return them.

namespace ui {

enum Horizontal_Align { Left = 0, HCenterWhole = 1, HCenter = 2, Right = 3 };
enum Vertical_Align { Top = 0, VCenterWhole = 1, VCenter = 2, Bottom = 3 };
enum Direction : int { Horizontal = 0, Vertical = 1 };

// A position in UI units, origin top left, y downwards.
struct Point {
    float x = 0;
    float y = 0;

    bool operator==(const Point&) const = default;
};

// An extent in UI units.
struct Size {
    float width = 0;
    float height = 0;

    // This size scaled uniformly to fit inside `target`; a zero width or height
    // is not checked (the result is then infinite or not a number).
    Size fittedTo(Size target) const;
};

// Top-left corner and extent in UI units.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Sets the width and moves x by the alignment's share of the old width minus the new.
    void setWidth(float w, Horizontal_Align align);
    // Sets the height and moves y by the alignment's share of the old height minus the new.
    void setHeight(float h, Vertical_Align align);

    bool operator==(const Rect&) const = default;
};

} // namespace ui
