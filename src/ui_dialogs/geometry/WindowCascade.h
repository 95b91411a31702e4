#pragma once

#include "core/graphics/Geometry.h"

#include <optional>

namespace ui {
class Window;
}

// Successive top-left corners for windows that open without a parent, so that they do not
// cover each other exactly: each one step right of and below the previous one, starting again
// one step inside the work area's top-left corner when a frame would not fit any more.
class WindowCascade {
public:
    // Points per step.
    static constexpr float kStep = 22;

    // The corner for a frame of that size in the work area; it becomes the previous one.
    ui::Point next(ui::Rect workArea, ui::Size frame);

private:
    std::optional<ui::Point> m_previous;
};

// Moves the window to the next corner of the program's one cascade, in the work area of the
// window's screen; a frame that would run past the area from there is pulled back inside it.
// Main thread.
void Mac_CascadeWindow(ui::Window& window);
