#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/painting/Image.h"
#include "ui/painting/PaintStyle.h"
#include "ui/painting/Path.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

// Drawing functions composed from the painter's primitives. The pixel-aligned ones stroke one
// UI line width (the painter's lineWidth, lw) thick with square ends, placed so that lines
// fall on whole pixels.

namespace ui {

class Painter;

// Appends a line to the point at distance radius from the corner towards prev, then a
// quarter-circle-like Bezier curve to the point at that distance towards next. A radius past
// half an edge uses the middle of that edge.
void AddRoundedCorner(Path& path, Point prev, Point corner, Point next, float radius);
// From the bottom-left corner up, round the top corners, down to the bottom-right; filled
// mode, not closed.
Path TopRoundedPath(Rect rect, float radius);
// From the top-left corner down, round the bottom corners, up to the top-right; filled mode,
// not closed.
Path BottomRoundedPath(Rect rect, float radius);

// A 1 x 1 square at the pixel.
void DrawPixel(Painter& painter, int x, int y);
// Lines along one inner edge of the rectangle.
void DrawLeftLine(Painter& painter, Rect rect);
void DrawRightLine(Painter& painter, Rect rect);
void DrawTopLine(Painter& painter, Rect rect);
void DrawBottomLine(Painter& painter, Rect rect);
// The rectangle's outline inside its bounds (inset by half a line width), filled first.
void DrawRect(Painter& painter, Rect rect);
void DrawRoundedRect(Painter& painter, Rect rect, float radius);
// The path at line width lw, shifted half a pixel when lw is odd.
void DrawPath(Painter& painter, const Path& path, EdgeStyle edges);
// A horizontal line over the pixels x1..x2 of row y (a vertical one over y1..y2 of column x).
void DrawHLine(Painter& painter, int y, int x1, int x2);
void DrawVLine(Painter& painter, int x, int y1, int y2);
// A bar lw thick in the colour, centred across the rectangle, over the middle fraction of it.
void DrawHorLine(Painter& painter, Rect rect, double fraction, Color color);
void DrawVerLine(Painter& painter, Rect rect, double fraction, Color color);

// A check mark; lineWidth defaults to 0.13 of the width; the pen becomes the colour when one is
// given. Nothing when the rectangle is too narrow for the line width.
void DrawCheck(Painter& painter, Rect rect, std::optional<float> lineWidth,
               std::optional<Color> color);
// A colour swatch: the fill in a rounded rectangle outlined by the border, or by an outline
// derived from the fill and the background (white when none).
void DrawColorRect(Painter& painter, Rect rect, Color fill, std::optional<Color> border,
                   std::optional<Color> background, float radius);
// A colour list's menu entry: a swatch of colorOf(text) at the left, the text to its right.
void DrawColorMenuItem(Painter& painter, Rect rect, std::string_view text,
                       const std::function<Color(std::string_view)>& colorOf);
// A button's icon fitted into the rectangle; disabled, faint and grey. With colours, pixels of
// the first become the second (a grey of it when disabled).
void DrawToolImage(Painter& painter, Rect rect, const Image& image, bool enabled,
                   std::optional<std::pair<Color, Color>> colors);

} // namespace ui
