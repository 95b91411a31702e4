#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"

#include <variant>
#include <vector>

namespace ui {

// How a pen or brush colours: not at all, one colour, or a linear gradient.
struct NoBrush {
    bool operator==(const NoBrush&) const = default;
};

struct ColorBrush {
    Color color;
    bool operator==(const ColorBrush&) const = default;
};

struct GradientStop {
    float offset = 0;
    Color color;
    bool operator==(const GradientStop&) const = default;
};

// A linear gradient along the line from start to end, not extended beyond either end. Two
// stops at one offset make a hard edge.
struct GradientBrush {
    std::vector<GradientStop> stops;
    Point start;
    Point end;
    bool operator==(const GradientBrush&) const = default;
};

using Brush = std::variant<NoBrush, ColorBrush, GradientBrush>;

inline bool IsNoBrush(const Brush& brush) {
    return std::holds_alternative<NoBrush>(brush);
}

// Ends and joins of a stroke: 0 square (flat ends, mitred joins), 1 rounded, 2 rounded only in
// the 3D and Rounded themes. Any other value is square.
enum EdgeStyle : int { EdgeSquare = 0, EdgeRounded = 1, EdgeThemed = 2 };

// True when strokes of the style get round ends and joins under the current theme.
bool IsEdgeStyleRounded(EdgeStyle style);

// The application's current theme (0 Flat, 1 3D, 2 Glass, 3 Rounded), read at every paint.
using ThemeSource = int (*)();
// Installs the function that names the current theme; the application object sets it. Without
// one the theme counts as Rounded, the default of the current look.
void SetThemeSource(ThemeSource source);
// The current theme, asked of the installed source at every call.
int CurrentTheme();

// Dash pattern of later strokes: 0 solid, 1 dotted (1 on, 2 off), 2 dashed (4 on, 2 off); any
// other value is solid.
enum LineStyle : int { LineSolid = 0, LineDotted = 1, LineDashed = 2 };

} // namespace ui
