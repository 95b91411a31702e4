// Screens, window frames and the pointer. GDK places monitors in one root space whose origin
// need not be the primary monitor's corner; the toolkit's screen coordinates start at it.
#include "ui_platform/GtkHandles.h"
#include "ui_platform/services/GtkPointerGrab.h"
#include "ui_platform/services/GtkServices.h"
#include "ui_platform/windows/GtkAreaOps.h"

namespace ui {
namespace {

// GDK may know no primary monitor, so its first one stands in; the result is null only when
// monitor 0 does not exist either. Origin() and Monitors() both choose through here, which keeps
// the coordinate origin on the monitor that is screen 0.
GdkMonitor* PrimaryMonitor(GdkDisplay* display) {
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    return primary != nullptr ? primary : gdk_display_get_monitor(display, 0);
}

// The monitors, the primary first, then the others in GDK's order.
std::vector<GdkMonitor*> Monitors(GdkDisplay* display) {
    std::vector<GdkMonitor*> list;
    GdkMonitor* primary = PrimaryMonitor(display);
    if (primary == nullptr)
        return list;
    list.push_back(primary);
    // With A, B, C in GDK's order and B the primary, the list becomes B, A, C.
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        if (GdkMonitor* m = gdk_display_get_monitor(display, i); m != primary)
            list.push_back(m);
    return list;
}

// The root-space position of the toolkit's screen origin.
GdkPoint Origin(GdkDisplay* display) {
    GdkMonitor* primary = PrimaryMonitor(display);
    // Zeroed first, so that without a monitor the origin is (0, 0).
    GdkRectangle r{};
    if (primary != nullptr)
        gdk_monitor_get_geometry(primary, &r);
    return {r.x, r.y};
}

// Only the position is shifted; the size carries over. With the primary at root (1920, 0), a
// monitor at root (0, 0) gets x = 0 - 1920 = -1920, so negative screen coordinates are normal.
Rect ToScreenRect(const GdkRectangle& r, GdkPoint origin) {
    return {float(r.x - origin.x), float(r.y - origin.y), float(r.width), float(r.height)};
}

GdkDevice* Pointer(GdkDisplay* display) {
    GdkSeat* seat = gdk_display_get_default_seat(display);
    return seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
}

} // namespace

GdkPoint ScreenOriginInRoot() {
    return Origin(gdk_display_get_default());
}

std::vector<Screen> GtkServices::screens() {
    GdkDisplay* display = gdk_display_get_default();
    const GdkPoint origin = Origin(display);
    std::vector<Screen> list;
    for (GdkMonitor* m : Monitors(display)) {
        GdkRectangle frame{}, work{};
        gdk_monitor_get_geometry(m, &frame);
        gdk_monitor_get_workarea(m, &work);
        list.push_back({ToScreenRect(frame, origin), ToScreenRect(work, origin)});
    }
    return list;
}

int GtkServices::windowScreen(WindowId__* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(ToGtkWindow(window)));
    // A window that is not realized has no GdkWindow yet and so lies on no screen.
    if (gdk == nullptr)
        return -1;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gdk);
    // The index fits the list of screens() because both take their order from Monitors(). It holds
    // only until the set of monitors or the primary changes.
    const auto list = Monitors(display);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == monitor)
            return static_cast<int>(i);
    return -1;
}

Rect GtkServices::windowFrame(WindowId__* window) {
    GtkWindow* gtk = ToGtkWindow(window);
    GdkRectangle r{};
    // A realized window is measured with the frame and title bar the window manager put around it.
    // Before that, GTK's own idea of the position and size has to do, without any frame.
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(gtk)))
        gdk_window_get_frame_extents(gdk, &r);
    else {
        gtk_window_get_position(gtk, &r.x, &r.y);
        gtk_window_get_size(gtk, &r.width, &r.height);
    }
    return ToScreenRect(r, Origin(gdk_display_get_default()));
}

Point GtkServices::viewOrigin(WidgetId__* view) {
    return view != nullptr ? AreaScreenOrigin(reinterpret_cast<GtkWidget*>(view)) : Point{};
}

Point GtkServices::pointerPosition() {
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = Pointer(display);
    if (pointer == nullptr)
        return {};
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    const GdkPoint origin = Origin(display);
    return {float(x - origin.x), float(y - origin.y)};
}

void GtkServices::warpPointer(Point p) {
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = Pointer(display);
    if (pointer == nullptr)
        return;
    const GdkPoint origin = Origin(display);
    // The fraction is cut off before the origin is added, as GDK warps to whole pixels: x = 10.7
    // with the origin at 1920 gives 1930.
    const GdkPoint target{int(p.x) + origin.x, int(p.y) + origin.y};
    int x = 0, y = 0;
    // Read before the warp: afterwards the pointer would already be at the target and the
    // comparison could not tell whether it moved.
    gdk_device_get_position(pointer, nullptr, &x, &y);
    // A warp to where the pointer is makes no motion event, so nothing is noted for it.
    if (x != target.x || y != target.y)
        NoteWarp(target);
    gdk_device_warp(pointer, gdk_display_get_default_screen(display), target.x, target.y);
}

int GtkServices::mouseState() {
    GdkDevice* pointer = Pointer(gdk_display_get_default());
    if (pointer == nullptr)
        return 0;
    GdkModifierType mask{};
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
    // GDK numbers the middle button 2 and the right one 3. Buttons held together are combined, so
    // left and right give kButtonLeft | kButtonRight.
    return ((mask & GDK_BUTTON1_MASK) ? kButtonLeft : 0) |
           ((mask & GDK_BUTTON2_MASK) ? kButtonMiddle : 0) |
           ((mask & GDK_BUTTON3_MASK) ? kButtonRight : 0);
}

} // namespace ui
