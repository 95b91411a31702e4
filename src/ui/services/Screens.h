#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

// Screens and window frames in toolkit screen coordinates (points, origin at the top-left
// corner of the primary screen, y downwards). The screen that holds a point is the first, in the
// system's order, whose frame holds it (left and top edges inside, right and bottom outside).
// Main thread; without an Application there are no screens.

// True when no screen holds the point.
bool IsPointOffScreen(ui::Point p);
// True when the screen that holds the point is not the window's screen; a point on no screen
// and a window on no screen give false.
bool IsPointOffMonitor(WindowId__* window, ui::Point p);
// The work area (without panels and docks) of the screen that holds the point, else of the
// primary screen; empty without screens.
ui::Rect GetWorkspaceRect(ui::Point p);
// The same for the window's screen; a null window or one on no screen gives the primary's.
ui::Rect GetWorkspaceRect(WindowId__* window);
// The window's frame (whole points: the platform's frames are whole); a null window gives (0, H, 0,
// 0) with H the height of the primary screen.
ui::Rect GetWindowRect(WindowId__* window);
// A window's top-left corner moved back onto a screen: kept when on a screen; else first only
// x, then only y, is taken from the window's work area; else the work area's origin.
ui::Point FixOffScreenPoint(WindowId__* window, ui::Point p);
// The top-left corner that puts the frame inside the area: pulled back over the right and bottom
// edges, then onto the left and top ones, so a frame larger than the area shows its title bar
// and its left side. An empty area (no screens) keeps the frame's corner.
ui::Point KeepInsideArea(ui::Rect frame, ui::Rect area);
// The top-left corner that keeps a frame whose corner lies on a screen inside that screen's work
// area, as near to the corner as fits (`KeepInsideArea`). The corner stays as it is when it lies
// on no screen, and when the frame reaches onto another screen: a window the user placed across
// two screens.
ui::Point KeepOnCornersScreen(ui::Rect frame);

// Conversions between screen coordinates and a native view's coordinates (origin at the view's
// top-left corner). A rectangle converts its origin and keeps its size. A null view, or one that
// is not on a screen, converts as if its corner were the screen's origin.
ui::Point FromScreen(WidgetId__* view, ui::Point p);
ui::Point ToScreen(WidgetId__* view, ui::Point p);
ui::Rect FromScreen(WidgetId__* view, ui::Rect r);
ui::Rect ToScreen(WidgetId__* view, ui::Rect r);
