/*
 * Runs a toolkit window inside a host widget by means of a single drawing area. The constructor
 * makes the area, connects its signals and places it in the host; from then on GTK's draw, size
 * and input signals go to the owner, and the owner's calls act on the area. The host can destroy
 * the area before the backend goes, so the destroy handler sets m_gone and the methods that act on
 * the area test it first.
 */
#include "ui_platform/windows/GtkViewBackend.h"

#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/windows/GtkAreaOps.h"

#include <algorithm>

namespace ui {
namespace {

// The container the hosted area goes into: the host itself when it is one, else the control
// layer (the GtkFixed overlay) beside a toolkit window's drawing area.
GtkWidget* HostContainer(GtkWidget* host) {
    if (GTK_IS_CONTAINER(host))
        return host;
    GtkWidget* parent = gtk_widget_get_parent(host);
    if (parent == nullptr || !GTK_IS_OVERLAY(parent))
        return nullptr;
    // The first GtkFixed among the overlay's children is taken. The list is a new one but its
    // widgets are not referenced, so only the list is freed.
    GtkWidget* layer = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(parent));
    for (GList* it = children; it != nullptr && layer == nullptr; it = it->next)
        if (GTK_IS_FIXED(it->data))
            layer = static_cast<GtkWidget*>(it->data);
    g_list_free(children);
    return layer;
}

// Without a container the area gets no parent and lives on by the backend's reference alone.
void PlaceInHost(GtkWidget* area, GtkWidget* host) {
    GtkWidget* container = HostContainer(host);
    if (container == nullptr)
        return;
    if (GTK_IS_FIXED(container))
        gtk_fixed_put(GTK_FIXED(container), area, 0, 0);
    else if (GTK_IS_LAYOUT(container))
        gtk_layout_put(GTK_LAYOUT(container), area, 0, 0);
    else
        gtk_container_add(GTK_CONTAINER(container), area);
}

} // namespace

GtkViewBackend::GtkViewBackend(Window& owner, WidgetId__* host)
    : m_owner(owner), m_area(gtk_drawing_area_new()) {
    // Our own reference keeps the pointer valid if the host destroys the area with itself.
    g_object_ref_sink(m_area);
    gtk_widget_set_can_focus(m_area, TRUE);
    // A gtk_widget_show_all on the host must not show the area: setVisible decides that.
    gtk_widget_set_no_show_all(m_area, TRUE);
    ConnectAreaInput(m_area, G_CALLBACK(onInput), this);
    g_signal_connect(m_area, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(m_area, "size-allocate", G_CALLBACK(onAllocate), this);
    g_signal_connect(m_area, "destroy", G_CALLBACK(onDestroy), this);
    // Placed last, when the handlers are connected, so that the first allocation is not missed.
    PlaceInHost(m_area, reinterpret_cast<GtkWidget*>(host));
}

GtkViewBackend::~GtkViewBackend() {
    // Disconnected first, or destroying the area would call onDestroy on an object that is going
    // away. The reference is given back in either case.
    g_signal_handlers_disconnect_by_data(m_area, this);
    if (!m_gone)
        gtk_widget_destroy(m_area);
    g_object_unref(m_area);
}

// GTK returns the topmost ancestor even when the host is in no window yet, hence the test for a
// GtkWindow.
WindowId__* GtkViewBackend::windowId() const {
    GtkWidget* top = m_gone ? nullptr : gtk_widget_get_toplevel(m_area);
    return top != nullptr && GTK_IS_WINDOW(top) ? ToWindowId(GTK_WINDOW(top)) : nullptr;
}

WidgetId__* GtkViewBackend::viewId() const {
    return reinterpret_cast<WidgetId__*>(m_area);
}

void GtkViewBackend::setVisible(bool visible) {
    if (!m_gone)
        gtk_widget_set_visible(m_area, visible);
}

bool GtkViewBackend::isVisible() const {
    return !m_gone && gtk_widget_get_visible(m_area);
}

bool GtkViewBackend::isActive() const {
    WindowId__* window = windowId();
    return window != nullptr && gtk_window_is_active(ToGtkWindow(window));
}

void GtkViewBackend::focusView() {
    if (!m_gone)
        gtk_widget_grab_focus(m_area);
}

// Sizes are cut to whole pixels and kept at 1 or more: a width of 0.6 would become 0, and GTK
// reads -1 as no request at all.
void GtkViewBackend::setFrame(Rect frame) {
    if (!m_gone)
        gtk_widget_set_size_request(m_area, std::max(int(frame.width), 1),
                                    std::max(int(frame.height), 1));
}

Point GtkViewBackend::clientOrigin() const {
    return m_gone ? Point{} : AreaScreenOrigin(m_area);
}

void GtkViewBackend::invalidateRect(Rect rect) {
    if (!m_gone)
        QueueAreaDraw(m_area, rect);
}

void GtkViewBackend::invalidate() {
    if (!m_gone)
        gtk_widget_queue_draw(m_area);
}

void GtkViewBackend::displayNow() {
    if (!m_gone)
        ProcessAreaUpdates(m_area);
}

gboolean GtkViewBackend::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    PaintArea(static_cast<GtkViewBackend*>(self)->m_owner, cr);
    return TRUE;
}

void GtkViewBackend::onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* backend = static_cast<GtkViewBackend*>(self);
    // An allocation that only moves the area is not reported. The new size is stored before the
    // owner is told, so clientSize() is already right inside onNativeResize.
    const Size size{float(allocation->width), float(allocation->height)};
    if (size == backend->m_clientSize)
        return;
    backend->m_clientSize = size;
    backend->m_owner.onNativeResize(size);
}

// Input the toolkit does not handle returns FALSE and goes on to the widgets that hold the area.
gboolean GtkViewBackend::onInput(GtkWidget*, GdkEvent* event, gpointer self) {
    auto* backend = static_cast<GtkViewBackend*>(self);
    return DeliverInput(backend->m_owner, backend->m_input.translate(event)) ? TRUE : FALSE;
}

void GtkViewBackend::onDestroy(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkViewBackend*>(self);
    backend->m_gone = true;
    g_signal_handlers_disconnect_by_data(backend->m_area, backend);
}

} // namespace ui
