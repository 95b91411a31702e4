#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <string>

namespace ui {
class Painter;
}

// Diagnostics of the platform's colours and native views, for looking at what the platform
// gives; nothing in the programs depends on them. Main thread; without an Application the
// colours are black, nothing is drawn and the view is described as unknown.

// The background of a highlighted item of the platform's menus.
Color SelectedMenuItemColor();
// The text colour of a plain item of the platform's menus.
Color MenuItemTextColor();
// One row per colour, from the top of the rectangle and clipped to it: a swatch, then the
// colour's name and its components (Color::dump). The theme's named colours come first, then
// the accent colour and the two menu item colours.
void DrawSystemColors(ui::Painter& painter, ui::Rect rect);
// A line telling what the platform knows of the native view: its kind, its frame in its
// window, its place on the screen and whether it is shown and focused.
std::string TestNativeView(WidgetId__* view);
