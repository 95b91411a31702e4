#include "ui_platform/windows/GtkControlLayer.h"

namespace ui {
namespace {

void ShapeInput(GtkWidget* layer) {
    GdkWindow* window = gtk_widget_get_window(layer);
    if (window == nullptr || window == gtk_widget_get_window(gtk_widget_get_toplevel(layer)))
        return;
    cairo_region_t* region = cairo_region_create();
    // The layer has no window of its own: its children's rectangles are in its window's
    // coordinates already.
    GList* children = gtk_container_get_children(GTK_CONTAINER(layer));
    for (GList* c = children; c != nullptr; c = c->next) {
        GtkWidget* child = GTK_WIDGET(c->data);
        if (!gtk_widget_get_visible(child))
            continue;
        GtkAllocation allocation;
        gtk_widget_get_allocation(child, &allocation);
        const cairo_rectangle_int_t rect{allocation.x, allocation.y, allocation.width,
                                         allocation.height};
        cairo_region_union_rectangle(region, &rect);
    }
    g_list_free(children);
    gdk_window_input_shape_combine_region(window, region, 0, 0);
    cairo_region_destroy(region);
}

void OnAllocated(GtkWidget* layer, GdkRectangle*, gpointer) {
    ShapeInput(layer);
}

void OnMapped(GtkWidget* layer, gpointer) {
    ShapeInput(layer);
}

} // namespace

void TakeInputWhereControlsAre(GtkWidget* layer) {
    // When it is shown too: GTK clears the input shape of the window a windowless widget draws
    // in whenever such a widget is realized, as the layer and its controls are while the window
    // is shown, after the layout that shaped it; until the next layout the layer would take
    // every press, even with no control on it.
    g_signal_connect_after(layer, "map", G_CALLBACK(OnMapped), nullptr);
    // After the layer has laid its children out.
    g_signal_connect_after(layer, "size-allocate", G_CALLBACK(OnAllocated), nullptr);
}

} // namespace ui
