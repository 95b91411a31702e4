#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"

#include <string_view>

// Frames, selection backgrounds, value bars and highlighted text, drawn with the painter's
// primitives in the painter's UI line width.

namespace ui {

class Painter;

// Only the four corner pieces of the rectangle's frame, each arm `length` long, in the pen.
void DrawCorners(Painter& painter, Rect rect, int length);
// A frame inside the rectangle: left and top in the first colour, right and bottom in the
// second. The pen is the last colour afterwards.
void DrawFrame(Painter& painter, Rect rect, Color topLeft, Color bottomRight);
void DrawFrame(Painter& painter, Rect rect, Color color);
// A row's selection: the rectangle filled in the colour, its top and bottom corners rounded
// (4.2 UI units) as the flags say. The brush is the colour afterwards.
void DrawSelectionBackground(Painter& painter, Rect rect, Color color, bool roundTop,
                             bool roundBottom);
// A horizontal bar from `from` to `to` up to the value's place between min and max, the rest
// in `rest`; reversed, the bar runs from the right. Nothing when min > max, the value is -1 or
// the rectangle has no height; min = max is a full bar.
void DrawSlider(Painter& painter, Rect rect, Color from, Color to, Color rest, int min, int max,
                int value, bool reversed);
// A marker `size` wide at the value's place between min and max, kept inside the rectangle.
// Nothing when max < min or size is not above 0.
void DrawSpot(Painter& painter, Rect rect, Color color, int min, int max, int value, int size);
// A row of segments across the rectangle (`segment` wide, at least 1, `gap` apart). The
// segments from value's place to value2's take `off`, the others `on`; when value2 lies below
// value only those strictly between take `on`. A value of -1 turns every segment `on`.
void DottedFill(Painter& painter, Rect rect, Color on, Color off, int min, int max, int value,
                int value2, int segment, int gap);
// The square mark of a check box in the mixed state.
void DrawPartialCheck(Painter& painter, Rect rect, Color color);
// A list cell's text, left aligned, with the first case-insensitive match of the filter drawn
// in a strong shade of the accent colour. With colorize the other parts take textColor;
// without it the pen is left as it is.
void DrawItemWithFilter(Painter& painter, Rect rect, std::string_view text, std::string_view filter,
                        bool colorize, Color textColor);

} // namespace ui
