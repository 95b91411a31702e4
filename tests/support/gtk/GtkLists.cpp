/*
 * Lets tests look at a list's native GtkTreeView and work out where to point at it. The functions
 * turn the opaque table id back into the widget through TreeOf and ask GTK for its state at that
 * moment. Positions come from the origin of a GdkWindow plus the widget's allocation.
 * TableHeaderPresses differs in that it stays hooked into GTK's signals for its whole life.
 */
#include "support/gtk/GtkLists.h"

#include <gtk/gtk.h>

namespace kvtest {

namespace {

// A list's table is a GtkTreeView, whose id is the widget.
GtkTreeView* TreeOf(WidgetId__* table) {
    return GTK_TREE_VIEW(reinterpret_cast<GtkWidget*>(table));
}

} // namespace

bool TableLaidOut(WidgetId__* table, float height) {
    // One pixel short is accepted, and the fraction is dropped: a height of 100.6 needs at least
    // 99.
    return gtk_widget_get_allocated_height(GTK_WIDGET(TreeOf(table))) >= int(height) - 1;
}

std::vector<unsigned char> TablePicture(WidgetId__* table) {
    GtkWidget* tree = GTK_WIDGET(TreeOf(table));
    const int w = gtk_widget_get_allocated_width(tree);
    const int h = gtk_widget_get_allocated_height(tree);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(tree, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The pixels belong to the surface, so they are copied out before it is destroyed. The size
    // uses the stride, the surface's real row length in bytes.
    std::vector<unsigned char> picture(data, data + cairo_image_surface_get_stride(surface) * h);
    cairo_surface_destroy(surface);
    return picture;
}

bool TableWindowFocusesAnEntry(WidgetId__* table) {
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(TreeOf(table)));
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    // A window remembers its focus widget even while inactive; gtk_widget_has_focus also requires
    // that the window has the keyboard.
    return focus != nullptr && GTK_IS_ENTRY(focus) && gtk_widget_has_focus(focus);
}

ui::Point TableCellOnScreen(WidgetId__* table, ui::Rect cell) {
    GtkWidget* tree = GTK_WIDGET(TreeOf(table));
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(tree), &originX, &originY);
    // A tree view without a window of its own is drawn in its parent's.
    if (!gtk_widget_get_has_window(tree)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(tree, &allocation);
        originX += allocation.x;
        originY += allocation.y;
    }
    return {float(originX) + cell.x + cell.width / 2, float(originY) + cell.y + cell.height / 2};
}

ui::Point TableHeaderOnScreen(WidgetId__* table, int column, std::optional<int> dx) {
    GtkWidget* header =
        gtk_tree_view_column_get_button(gtk_tree_view_get_column(TreeOf(table), column));
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(header), &originX, &originY);
    GtkAllocation allocation;
    gtk_widget_get_allocation(header, &allocation);
    int in = allocation.width / 2;
    // A negative dx counts back from the right edge: -3 on a header 80 wide gives 77.
    if (dx)
        in = *dx >= 0 ? *dx : allocation.width + *dx;
    return {float(originX + allocation.x + in),
            float(originY + allocation.y + allocation.height / 2)};
}

int TableSortArrow(WidgetId__* table, int column) {
    GtkTreeViewColumn* header = gtk_tree_view_get_column(TreeOf(table), column);
    if (!gtk_tree_view_column_get_sort_indicator(header))
        return -1;
    return gtk_tree_view_column_get_sort_order(header) == GTK_SORT_ASCENDING ? 0 : 1;
}

bool TableMarksDropRow(WidgetId__* table) {
    GtkTreePath* path = nullptr;
    // GTK sets the path to null when no row is marked, and otherwise gives a copy to be freed
    // here.
    gtk_tree_view_get_drag_dest_row(TreeOf(table), &path, nullptr);
    const bool marked = path != nullptr;
    gtk_tree_path_free(path);
    return marked;
}

TableHeaderPresses::TableHeaderPresses(WidgetId__* table, int column, unsigned button)
    : m_header(gtk_tree_view_column_get_button(gtk_tree_view_get_column(TreeOf(table), column))),
      m_button(button), m_signal(g_signal_lookup("button-press-event", GTK_TYPE_WIDGET)) {
    // An emission hook runs before the signal's handlers, so a handler that takes the press
    // (the list's own, for the header menu) does not hide it.
    m_hook = g_signal_add_emission_hook(
        m_signal, 0,
        [](GSignalInvocationHint*, guint count, const GValue* values, gpointer self) -> gboolean {
            auto* presses = static_cast<TableHeaderPresses*>(self);
            // The hook sees this signal for all widgets, so the emitting instance, the first
            // value, is compared with the header button; the event is the second.
            if (count >= 2 && g_value_get_object(&values[0]) == presses->m_header) {
                const auto* event =
                    static_cast<const GdkEventButton*>(g_value_get_boxed(&values[1]));
                // GTK sends an extra GDK_2BUTTON_PRESS for a double click. Leaving it out makes a
                // double click count as its two presses.
                if (event != nullptr && event->type == GDK_BUTTON_PRESS &&
                    event->button == presses->m_button)
                    ++presses->m_count;
            }
            // Returning FALSE would remove the hook after its first call.
            return TRUE;
        },
        this, nullptr);
}

// The hook holds a pointer to this object, so it must not outlive it.
TableHeaderPresses::~TableHeaderPresses() {
    g_signal_remove_emission_hook(m_signal, m_hook);
}

} // namespace kvtest
