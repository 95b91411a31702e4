#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"

#include <optional>
#include <string_view>

// Small vector glyphs drawn with the painter's pen: arrows, chevrons, a plus, an X, a dash and
// menu glyphs. Sizes that count in UI units use the painter's scale; lines one UI line width
// thick fall on whole pixels.

namespace ui {

class Painter;

// Sets the pen to the colour and draws the symbol of that name ("symbol:arrow-up",
// "symbol:arrow-down", "symbol:arrow-left", "symbol:arrow-right", "symbol:gutter-up",
// "symbol:gutter-down", "symbol:cross", "symbol:dash", "symbol:menu-lines", "symbol:menu-dots",
// "symbol:x", "symbol:record", "symbol:play", "symbol:stop"; exactly, letter case counting) in
// the rectangle. Filled symbols take the brush from the pen. Any other name draws nothing.
void DrawSymbol(std::string_view name, Painter& painter, Rect rect, Color color);

// A triangle as wide as the rectangle and half as high, centred vertically, pointing down or
// up. Filled with the pen's colour when `filled` says so or, without it, when it is wider than
// 4; otherwise drawn pixel by pixel. Nothing for an empty rectangle.
void DrawVerArrow(Painter& painter, Rect rect, bool down, std::optional<bool> filled);
// A chevron (two lines of the width, 0.8 UI units by default) pointing down or up, or right or
// left.
void DrawVerGutter(Painter& painter, Rect rect, bool down, std::optional<float> width);
void DrawHorGutter(Painter& painter, Rect rect, bool right, std::optional<float> width);
// A plus sign of one line width, made symmetric on whole pixels.
void DrawCross(Painter& painter, Rect rect);
// The horizontal bar of the plus sign.
void DrawDash(Painter& painter, Rect rect);
// Three horizontal bars.
void DrawMenuLines(Painter& painter, Rect rect);
// Three filled dots in the colour, one above the other; the brush is none afterwards.
void DrawMenuDots(Painter& painter, Rect rect, Color color);
// Two diagonal strokes of the width (2 UI units by default), 0.21 UI units inside the corners.
void DrawX(Painter& painter, Rect rect, std::optional<float> width);

} // namespace ui
