#pragma once

#include <gtk/gtk.h>

namespace ui {

// Lets the control layer, an overlay child above the client area, take the pointer where its
// visible controls lie and nowhere else: the rest reaches the area below. The layer's window
// takes input inside its controls' rectangles only, set again whenever the layer is laid out
// or shown.
// (GDK's pass-through lookup, the other way to let the area's parts through, finds the window
// under the pointer as if the point lay lower and further right by the position of the
// control's own window on the layer: a press on a list's header went to the list's rows.)
void TakeInputWhereControlsAre(GtkWidget* layer);

} // namespace ui
