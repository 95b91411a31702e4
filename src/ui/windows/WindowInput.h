#pragma once

#include "core/graphics/Geometry.h"
#include "ui/input/Events.h"

#include <optional>
#include <string>

namespace ui {

class Widget;
class Window;

// A tool tip's area in client coordinates and its text.
struct ToolTip {
    Rect rect;
    std::string text;
};

// The glue between a platform's input view and a toolkit window: the platform translates its
// native events into these calls (client coordinates, key codes of ui::Key) and the window's
// handlers route them to the widgets. Main thread only.

// A press with its click count as the platform's toolkit layer counted it. Dropped (false)
// while the pointer is hidden; hides another window's pop-up; the second press of a left double
// click is a double click, every other press a press. The record's handled flag.
bool Window_onMouseDown(Window* window, const MouseEvent& event, int clickCount);
// A release, delivered even while the pointer is hidden; it ends the press, and a release of
// the right button posts a context-menu event at the same point.
void Window_onMouseUp(Window* window, const MouseEvent& event);
// A move (or a drag) at the client point.
void Window_onMouseMove(Window* window, Point at);
// A wheel turn at the client point; amount is the vertical scroll in wheel steps, positive
// upwards (away from the user). An amount of exactly 0 is not delivered.
void Window_onMouseWheel(Window* window, Point at, double amount);
// A key pressed: code is the key table's code, repeat true for an automatic repeat. A
// printable key typed without Control or Alt first gives its character as typed; the key event
// then carries the upper-case code.
void Window_onKeyDown(Window* window, int code, bool repeat);
// A key released, with the code as for a press.
void Window_onKeyUp(Window* window, int code);
// A move with no button held: the arrow cursor unless the hover widget sets its own.
void Window_updateCursor(Window* window);
// The registered tip under the client point (the later-created widget first); its text is
// empty for a hidden or disabled widget; nothing where no tip is registered.
std::optional<ToolTip> Window_toolTipAt(const Window* window, Point at);

// The window keys that run before a window's key routing: Ctrl+W closes the window (not a
// view-hosted one), and a bare Space is offered to the main menu as a shortcut
// (OfferMenuShortcut); either marks the event handled when it was taken.
void Mac_OnWindowKeyDown(Window* window, const KeyEvent& event);

// The tip text of a widget: its tip without trailing carriage returns and line feeds, or
// empty when the widget is hidden or disabled.
std::string ToolTipText(const Widget& widget);

} // namespace ui
