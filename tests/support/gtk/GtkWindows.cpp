/*
 * Reads GTK's live widgets and windows: a depth-first search through containers, which the tooltip
 * lookup uses to reach the label inside a popup, and the X id behind a toolkit window.
 */
#include "support/gtk/GtkWindows.h"

#include "ui_platform/GtkHandles.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kvtest {

GtkWidget* FindWidget(GtkWidget* widget, const std::function<bool(GtkWidget*)>& test) {
    if (test(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // Stops at the first match, so a hit deep inside an earlier child wins over a later sibling.
    for (GList* it = children; it != nullptr && found == nullptr; it = it->next)
        found = FindWidget(GTK_WIDGET(it->data), test);
    // Frees the list cells only: the container keeps its children, so the widget returned is
    // borrowed.
    g_list_free(children);
    return found;
}

unsigned long XidOf(WindowId__* window) {
    return gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(ui::ToGtkWindow(window))));
}

std::optional<std::string> ShownTooltipText() {
    std::optional<std::string> text;
    GList* windows = gtk_window_list_toplevels();
    for (GList* it = windows; it != nullptr && !text; it = it->next) {
        GtkWidget* window = GTK_WIDGET(it->data);
        // GTK shows every tooltip in a popup window of this type, its text in a label.
        if (g_strcmp0(G_OBJECT_TYPE_NAME(window), "GtkTooltipWindow") != 0 ||
            !gtk_widget_get_mapped(window))
            continue;
        const auto isLabel = [](GtkWidget* widget) { return GTK_IS_LABEL(widget) != 0; };
        // A tooltip window without a label leaves the text unset, and the search goes on.
        if (GtkWidget* label = FindWidget(window, isLabel))
            text = gtk_label_get_text(GTK_LABEL(label));
    }
    g_list_free(windows);
    return text;
}

} // namespace kvtest
