/*
 * Connects a drawing area with the toolkit window shown in it: input events go out to a callback,
 * repaint requests go to GTK, and painting comes back through PaintArea(). QueueAreaDraw() only
 * marks a rectangle; the drawing follows in GTK's own time, or at once through
 * ProcessAreaUpdates(). No state is kept here, so each function works from the widget it is given.
 */
#include "ui_platform/windows/GtkAreaOps.h"

#include "ui/windows/Window.h"
#include "ui_platform/painting/CairoPainter.h"
#include "ui_platform/services/GtkServices.h"

#include <cmath>

namespace ui {

void ConnectAreaInput(GtkWidget* area, GCallback onInput, gpointer data) {
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                    GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    // One callback serves all six signals, so it has to tell them apart by the event's type.
    for (const char* signal : {"key-press-event", "key-release-event", "button-press-event",
                               "button-release-event", "motion-notify-event", "scroll-event"})
        g_signal_connect(area, signal, onInput, data);
}

Point AreaScreenOrigin(GtkWidget* area) {
    GtkWidget* top = gtk_widget_get_toplevel(area);
    GdkWindow* gdk = gtk_widget_get_window(top);
    if (gdk == nullptr)
        return {};
    int x = 0, y = 0, dx = 0, dy = 0;
    gdk_window_get_origin(gdk, &x, &y);
    // The area's offset inside its top-level is added to that window's root position: a window at
    // x 2000, an offset of 30 and an origin at 1920 give 110.
    gtk_widget_translate_coordinates(area, top, 0, 0, &dx, &dy);
    const GdkPoint origin = ScreenOriginInRoot();
    return {float(x + dx - origin.x), float(y + dy - origin.y)};
}

void QueueAreaDraw(GtkWidget* area, Rect rect) {
    // The edges are rounded outwards, not the size: x 10.4 with width 5.2 ends at 15.6, so pixels
    // 10 to 16 are queued, a width of 6.
    const int x = int(std::floor(rect.x)), y = int(std::floor(rect.y));
    gtk_widget_queue_draw_area(area, x, y, int(std::ceil(rect.x + rect.width)) - x,
                               int(std::ceil(rect.y + rect.height)) - y);
}

void ProcessAreaUpdates(GtkWidget* area) {
    GdkWindow* gdk = gtk_widget_get_window(area);
    if (gdk == nullptr)
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(gdk, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

void PaintArea(Window& window, cairo_t* cr) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The clip's bounding box becomes the rectangle the window is asked to paint.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    CairoDrawScope scope(cr);
    window.paint({float(x1), float(y1), float(x2 - x1), float(y2 - y1)});
}

} // namespace ui
