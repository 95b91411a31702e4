// The grab and warp test of hidden-pointer drags, and the bookkeeping that keeps a warp's own
// motion event from reaching the windows.
#include "ui_platform/services/GtkPointerGrab.h"

#include "ui_platform/services/GtkServices.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace ui {
namespace {

constexpr std::size_t kMaxNotes = 8;

std::deque<GdkPoint>& Notes() {
    static std::deque<GdkPoint> notes;
    return notes;
}

// The seat of the grab in force, or null.
GdkSeat*& GrabbedSeat() {
    static GdkSeat* seat = nullptr;
    return seat;
}

} // namespace

void NoteWarp(GdkPoint root) {
    // Only the warps of a hidden-pointer drag are noted: another warp may happen where no
    // window of the program sees its motion, and its note would then wait for a user's move.
    if (GrabbedSeat() == nullptr)
        return;
    std::deque<GdkPoint>& notes = Notes();
    notes.push_back(root);
    if (notes.size() > kMaxNotes)
        notes.pop_front();
}

bool TakeWarpEcho(double xRoot, double yRoot) {
    std::deque<GdkPoint>& notes = Notes();
    const int x = int(std::lround(xRoot)), y = int(std::lround(yRoot));
    const auto it =
        std::find_if(notes.begin(), notes.end(), [&](GdkPoint p) { return p.x == x && p.y == y; });
    if (it == notes.end())
        return false;
    notes.erase(it);
    return true;
}

bool GtkServices::canWarpPointer() {
    // Only X11 lets a client move the pointer; under Wayland gdk_device_warp does nothing.
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display);
}

void GtkServices::grabPointer() {
    if (GrabbedSeat() != nullptr)
        return;
    Notes().clear();
    GdkEvent* event = gtk_get_current_event();
    if (event == nullptr)
        return;
    if (GdkWindow* window = gdk_event_get_window(event)) {
        GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
        // Events go to the pressed window only (not to other windows of the program), and the
        // window's own cursor (blank while the pointer is hidden) shows everywhere.
        if (seat != nullptr && gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE,
                                             nullptr, event, nullptr, nullptr) == GDK_GRAB_SUCCESS)
            GrabbedSeat() = seat;
    }
    gdk_event_free(event);
}

void GtkServices::releasePointer() {
    if (GdkSeat* seat = GrabbedSeat()) {
        gdk_seat_ungrab(seat);
        GrabbedSeat() = nullptr;
    }
}

} // namespace ui
