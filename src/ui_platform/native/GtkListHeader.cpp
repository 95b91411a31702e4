// The height of a list's header row.
#include "ui_platform/native/GtkListView.h"

namespace ui {
namespace {

// The natural height of a header row of the theme: a table of one titled column is measured,
// which needs no window, so the answer is known before the list is shown.
int MeasureHeaderHeight() {
    GtkWidget* tree = gtk_tree_view_new();
    g_object_ref_sink(tree);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), TRUE);
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    gtk_tree_view_column_set_title(column, "Name");
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), column);
    int minimum = 0, natural = 0;
    if (GtkWidget* button = gtk_tree_view_column_get_button(column))
        gtk_widget_get_preferred_height(button, &minimum, &natural);
    gtk_widget_destroy(tree);
    g_object_unref(tree);
    return natural;
}

} // namespace

int GtkListView::wantedHeaderHeight() const {
    if (m_wantedHeaderHeight < 0)
        m_wantedHeaderHeight = MeasureHeaderHeight();
    return m_wantedHeaderHeight;
}

} // namespace ui
