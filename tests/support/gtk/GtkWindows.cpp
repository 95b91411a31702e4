#include "support/gtk/GtkWindows.h"

#include "ui_platform/GtkHandles.h"

#include <gdk/gdkx.h>

namespace kvtest {

unsigned long XidOf(WindowId__* window) {
    return gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(ui::ToGtkWindow(window))));
}

} // namespace kvtest
