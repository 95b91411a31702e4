#pragma once

#include "core/graphics/Geometry.h"

namespace ui {

// What a hidden-pointer drag needs of the pointer, in toolkit screen coordinates. The drag code
// keeps a reference to one; the program's comes from SystemPointer, tests give a fake. Main
// thread only.
class PointerService {
public:
    virtual ~PointerService() = default;

    virtual Point position() = 0;
    // The work area (without panels and docks) of the screen that holds the point.
    virtual Rect workArea(Point p) = 0;
    // False where the system does not let a program move the pointer (Wayland); a drag then
    // follows the pointer as it goes instead of warping it.
    virtual bool canWarp() = 0;
    // Moves the pointer without a mouse event of the program's own making; the system's motion
    // event for the move is not passed on to the windows.
    virtual void warp(Point p) = 0;
    // false hides the pointer, true shows it again.
    virtual void setVisible(bool visible) = 0;
    // Sends every pointer event to the window of the press being handled until release, wherever
    // the pointer goes; nothing where there is no such press or the system refuses.
    virtual void grab() = 0;
    virtual void release() = 0;
};

} // namespace ui
