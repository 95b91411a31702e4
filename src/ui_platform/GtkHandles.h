#pragma once

#include "ui/platform/WindowId.h"

#include <gtk/gtk.h>

namespace ui {

// A toolkit window id is its GtkWindow; these convert without any change.
inline GtkWindow* ToGtkWindow(WindowId__* id) {
    return reinterpret_cast<GtkWindow*>(id);
}
inline WindowId__* ToWindowId(GtkWindow* window) {
    return reinterpret_cast<WindowId__*>(window);
}

} // namespace ui
