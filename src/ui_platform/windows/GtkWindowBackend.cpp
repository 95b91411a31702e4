#include "ui_platform/windows/GtkWindowBackend.h"

#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include <string>

namespace ui {

GtkWindowBackend::GtkWindowBackend(Window& owner, int type, WindowId__* parent)
    : m_owner(owner),
      m_window(gtk_window_new(type == PopupWindowType ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)),
      m_area(gtk_drawing_area_new()) {
    // Our own reference keeps the pointer valid if the window is destroyed from outside.
    g_object_ref(m_window);
    if (type == SplashWindow)
        gtk_window_set_decorated(GTK_WINDOW(m_window), FALSE);
    if (parent != nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(m_window), ToGtkWindow(parent));
    gtk_widget_set_can_focus(m_area, TRUE);
    gtk_container_add(GTK_CONTAINER(m_window), m_area);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(m_window, "notify::is-active", G_CALLBACK(onActiveChanged), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(onDestroy), this);
}

GtkWindowBackend::~GtkWindowBackend() {
    g_signal_handlers_disconnect_by_data(m_window, this);
    if (!m_gone)
        gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

WindowId__* GtkWindowBackend::windowId() const {
    return ToWindowId(GTK_WINDOW(m_window));
}

void GtkWindowBackend::setVisible(bool visible) {
    if (m_gone)
        return;
    if (visible) {
        gtk_widget_show_all(m_window);
        gtk_window_present(GTK_WINDOW(m_window));
    } else {
        gtk_widget_hide(m_window);
    }
}

bool GtkWindowBackend::isVisible() const {
    return !m_gone && gtk_widget_get_visible(m_window);
}

void GtkWindowBackend::activate() {
    if (!m_gone)
        gtk_window_present(GTK_WINDOW(m_window));
}

bool GtkWindowBackend::isActive() const {
    return !m_gone && gtk_window_is_active(GTK_WINDOW(m_window));
}

void GtkWindowBackend::setTitle(std::string_view title) {
    if (!m_gone)
        gtk_window_set_title(GTK_WINDOW(m_window), std::string(title).c_str());
}

std::string GtkWindowBackend::title() const {
    const char* title = m_gone ? nullptr : gtk_window_get_title(GTK_WINDOW(m_window));
    return title != nullptr ? title : "";
}

void GtkWindowBackend::setClientSize(Size size) {
    if (m_gone)
        return;
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    gtk_window_set_default_size(GTK_WINDOW(m_window), width, height);
    gtk_window_resize(GTK_WINDOW(m_window), width, height);
}

void GtkWindowBackend::invalidate() {
    if (!m_gone)
        gtk_widget_queue_draw(m_area);
}

gboolean GtkWindowBackend::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    Window_onCloseButton(&static_cast<GtkWindowBackend*>(self)->m_owner);
    return TRUE;
}

void GtkWindowBackend::onActiveChanged(GObject*, GParamSpec*, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    if (backend->isActive())
        backend->m_owner.onActivateWindow();
}

void GtkWindowBackend::onDestroy(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    backend->m_gone = true;
    backend->m_owner.onNativeDestroyed();
}

} // namespace ui
