#include "ui/windows/Window.h"
#include "ui_platform/windows/GtkWindowBackend.h"

namespace ui {

void GtkWindowBackend::setShadow(bool shadow) {
    // The window is not mapped yet, so the hint still counts. A compositing window manager
    // gives drop-down menus their shadow; whether it does, and whether it shadows the window
    // without the hint, is its own choice. Without one nothing is drawn around the window.
    if (!m_gone && m_type == PopupWindowType && shadow)
        gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_DROPDOWN_MENU);
}

void GtkWindowBackend::showToolTipNow() {
    if (!m_gone)
        gtk_widget_trigger_tooltip_query(m_area);
}

} // namespace ui
