#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/PlatformServices.h"

#include <optional>

// The mouse pointer and the cursor shape. Main thread; without an Application nothing happens
// and the position is (0, 0).

// The pointer's position in toolkit screen coordinates.
ui::Point GetMousePos();
// Moves the pointer there without a mouse event (nothing where the system forbids it).
void MoveMouse(ui::Point p);
// false hides the pointer, true shows it again. A flag, not a count: hiding twice and showing
// once shows it.
void ShowMouse(bool show);
bool IsMouseVisible();
// Does nothing on this platform.
void RestrictMouse(std::optional<ui::Rect> area);
// Sets the cursor shape; a value outside MouseCursor leaves the cursor as it is.
void SetCursor(ui::MouseCursor shape);
