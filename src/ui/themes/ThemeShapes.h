#pragma once

#include "core/graphics/Geometry.h"

// Geometry the theme painters and the drawn widgets share: insets, the radii that differ by
// theme and which themes draw flat.

namespace ui {

// The rectangle shrunk by d on every side.
Rect Deflate(Rect rect, float d);
// The part of the rectangle at x >= 0 and y >= 0 (the far edges stay).
Rect CutToOrigin(Rect rect);
// Origin rounded down, the far edge rounded to the nearest whole number (halves away from 0).
Rect SnapToPixels(Rect rect);
// Flat and Rounded paint solid faces; 3D, Glass and any other value shade them.
bool IsFlatLook(int theme);
// The corner radius of push buttons and slider knobs at the UI unit: 0 Flat, 3.3u Rounded,
// 1.8u otherwise.
float ButtonRadius(int theme, float unit);
// The radius of hover, press and check tints: 0 Flat, 3.3u Rounded, 3.2u otherwise.
float TintRadius(int theme, float unit);
// The radius of framed groups and panels: 0 Flat, 4.18u Rounded, 3.2u otherwise.
float GroupRadius(int theme, float unit);

} // namespace ui
