/*
 * Turns a mapped widget's place inside its toplevel into root coordinates.
 */
#include "support/gtk/GtkPlaces.h"

namespace kvtest {

std::optional<GdkRectangle> RootRect(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = gtk_widget_get_mapped(widget) ? gtk_widget_get_window(top) : nullptr;
    int x = 0, y = 0;
    if (window == nullptr || !gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return std::nullopt;
    int left = 0, topY = 0;
    gdk_window_get_origin(window, &left, &topY);
    // With the toplevel's origin at (100, 50) and the widget 8 right and 30 down inside it, the
    // rectangle starts at (108, 80).
    return GdkRectangle{left + x, topY + y, gtk_widget_get_allocated_width(widget),
                        gtk_widget_get_allocated_height(widget)};
}

} // namespace kvtest
