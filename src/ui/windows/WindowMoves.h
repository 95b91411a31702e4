#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

// Moving a window given by its handle. The top-left corner is first kept reachable
// (FixOffScreenPoint) and the frame made whole-numbered, as ui::Window::setWindowRect does. A
// handle that names no window of the Application (or none at all) moves nothing. Main thread.

// The window's frame becomes the rectangle.
void SetWindowRect(WindowId__* window, ui::Rect rect);
// The window's frame moves its top-left corner to the point, keeping its size.
void SetWindowPoint(WindowId__* window, ui::Point p);
