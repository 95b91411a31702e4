#pragma once

#include "core/graphics/Geometry.h"

#include <gtk/gtk.h>

namespace ui {

class Window;

// What every drawing area that holds a toolkit window's client area needs, whatever holds the
// area itself (a GtkWindow of its own or another window's view). Main thread only.

// Asks for the area's keys, buttons, moves, wheel and focus changes, all sent to the callback.
void ConnectAreaInput(GtkWidget* area, GCallback onInput, gpointer data);
// The area's top-left corner in toolkit screen coordinates; (0, 0) before it is realized.
Point AreaScreenOrigin(GtkWidget* area);
// The rectangle, widened to whole pixels, needs repainting.
void QueueAreaDraw(GtkWidget* area, Rect rect);
// Repaints what needs repainting now.
void ProcessAreaUpdates(GtkWidget* area);
// Paints the window into the context, clipped to what needs repainting.
void PaintArea(Window& window, cairo_t* cr);

} // namespace ui
