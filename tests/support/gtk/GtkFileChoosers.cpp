/*
 * Drives and inspects the GTK file chooser that is running, either through its API or by finding
 * the screen points a fake pointer needs. The public functions look the dialog up anew through
 * RunningFileChooser, so no pointer is kept between calls, and without a dialog they do nothing or
 * return an empty result. The name field and the file list have no public accessor, so they are
 * found by walking the dialog's widget tree, internal children included. RootRect supplies widget
 * positions, and CentreOf or the row lookup turns them into points.
 */
#include "support/gtk/GtkFileChoosers.h"

#include "support/gtk/GtkPlaces.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kvtest {

namespace {

// Takes ownership of a string allocated by GLib and frees it after copying; null becomes an empty
// string.
std::string TakeText(gchar* owned) {
    std::string text = owned != nullptr ? owned : "";
    g_free(owned);
    return text;
}

// A null widget and one that RootRect has no place for both end as no point, so callers can pass a
// failed lookup straight in. Halves are whole pixels: x 10 with width 25 gives 22.
std::optional<ui::Point> CentreOf(GtkWidget* widget) {
    const std::optional<GdkRectangle> place =
        widget != nullptr ? RootRect(widget) : std::optional<GdkRectangle>();
    if (!place)
        return std::nullopt;
    return ui::Point{float(place->x + place->width / 2), float(place->y + place->height / 2)};
}

// The first shown entry a user can type into under the widget, internal children included.
void FindNameField(GtkWidget* widget, gpointer found) {
    // The result travels through the gpointer because gtk_container_forall accepts just one data
    // argument. That walk can't be stopped early, so once a field is found the remaining calls
    // return here at once. An unmapped widget is skipped together with all below it.
    auto* field = static_cast<GtkWidget**>(found);
    if (*field != nullptr || !gtk_widget_get_mapped(widget))
        return;
    if (GTK_IS_ENTRY(widget) && gtk_editable_get_editable(GTK_EDITABLE(widget))) {
        *field = widget;
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindNameField, found);
}

// The model's column that holds each row's file; -1 when none does.
int FileColumn(GtkTreeModel* model) {
    // G_TYPE_FILE is an interface, so g_type_is_a is needed to accept a column declared with a
    // class that implements it.
    for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column)
        if (g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_FILE))
            return column;
    return -1;
}

// The first shown tree view under the widget, internal children included, that lists files.
void FindFileList(GtkWidget* widget, gpointer found) {
    auto* view = static_cast<GtkWidget**>(found);
    if (*view != nullptr || !gtk_widget_get_mapped(widget))
        return;
    // Other tree views in the dialog may have no model or list something else, so a view counts
    // only if its model has a file column.
    GtkTreeModel* model =
        GTK_IS_TREE_VIEW(widget) ? gtk_tree_view_get_model(GTK_TREE_VIEW(widget)) : nullptr;
    if (model != nullptr && FileColumn(model) >= 0) {
        *view = widget;
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindFileList, found);
}

// The row of the model that holds the file at the path; null when none does.
GtkTreePath* RowOfFile(GtkTreeModel* model, const std::string& path) {
    const int column = FileColumn(model);
    GtkTreeIter iter;
    // Without a file column the loop never starts, and column -1 is not passed to GTK.
    bool more = column >= 0 && gtk_tree_model_get_iter_first(model, &iter);
    for (; more; more = gtk_tree_model_iter_next(model, &iter)) {
        GFile* file = nullptr;
        // gtk_tree_model_get hands out a new reference to the file, which has to be dropped before
        // the next row.
        gtk_tree_model_get(model, &iter, column, &file, -1);
        const std::string rowPath = file != nullptr ? TakeText(g_file_get_path(file)) : "";
        if (file != nullptr)
            g_object_unref(file);
        // The tree path returned is a new one that the caller must free.
        if (rowPath == path)
            return gtk_tree_model_get_path(model, &iter);
    }
    return nullptr;
}

} // namespace

// Looks through all of the program's top-level windows without stopping at a match, so the last
// one in GTK's list wins. Freeing the list leaves the windows alone.
GtkFileChooser* RunningFileChooser() {
    GtkFileChooser* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* it = windows; it != nullptr; it = it->next) {
        auto* window = GTK_WINDOW(it->data);
        if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_window_get_modal(window) &&
            gtk_widget_get_visible(GTK_WIDGET(window)))
            found = GTK_FILE_CHOOSER(window);
    }
    g_list_free(windows);
    return found;
}

bool FileChooserReady() {
    GtkFileChooser* chooser = RunningFileChooser();
    // The chooser loads its folder after it shows.
    return chooser != nullptr && !TakeText(gtk_file_chooser_get_current_folder(chooser)).empty();
}

void PointFileChooserAt(const std::string& path) {
    GtkFileChooser* chooser = RunningFileChooser();
    if (chooser == nullptr)
        return;
    // A save path may name a file that does not exist yet, so folder and name are set apart:
    // "/tmp/a.txt" becomes "/tmp" and "a.txt".
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        gchar* folder = g_path_get_dirname(path.c_str());
        gchar* name = g_path_get_basename(path.c_str());
        gtk_file_chooser_set_current_folder(chooser, folder);
        gtk_file_chooser_set_current_name(chooser, name);
        g_free(folder);
        g_free(name);
    } else {
        gtk_file_chooser_set_filename(chooser, path.c_str());
    }
}

std::string FileChooserPath() {
    GtkFileChooser* chooser = RunningFileChooser();
    return chooser != nullptr ? TakeText(gtk_file_chooser_get_filename(chooser)) : std::string();
}

// Emits the dialog's response signal directly, without a click on the button.
void AnswerFileChooser(bool accept) {
    if (GtkFileChooser* chooser = RunningFileChooser())
        gtk_dialog_response(GTK_DIALOG(chooser),
                            accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
}

unsigned long FileChooserXid() {
    GtkFileChooser* chooser = RunningFileChooser();
    // The dialog has no GdkWindow until it is realized, which also gives 0.
    GdkWindow* window = chooser != nullptr ? gtk_widget_get_window(GTK_WIDGET(chooser)) : nullptr;
    return window != nullptr ? gdk_x11_window_get_xid(window) : 0;
}

std::optional<ui::Point> FileChooserNameFieldCentre() {
    GtkFileChooser* chooser = RunningFileChooser();
    GtkWidget* field = nullptr;
    // For an open chooser the field stays null, and CentreOf turns that into no point.
    if (chooser != nullptr && gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
        FindNameField(GTK_WIDGET(chooser), &field);
    return CentreOf(field);
}

// Finds the button by its response id, so its label and language don't matter.
std::optional<ui::Point> FileChooserButtonCentre(bool accept) {
    GtkFileChooser* chooser = RunningFileChooser();
    return CentreOf(chooser != nullptr ? gtk_dialog_get_widget_for_response(
                                             GTK_DIALOG(chooser),
                                             accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL)
                                       : nullptr);
}

std::optional<ui::Point> FileChooserRowCentre(const std::string& path) {
    GtkFileChooser* chooser = RunningFileChooser();
    GtkWidget* view = nullptr;
    if (chooser != nullptr)
        FindFileList(GTK_WIDGET(chooser), &view);
    GtkTreeModel* model = view != nullptr ? gtk_tree_view_get_model(GTK_TREE_VIEW(view)) : nullptr;
    GtkTreePath* row = model != nullptr ? RowOfFile(model, path) : nullptr;
    // A row is not a widget, so the place looked up is that of the whole view; the row's offset is
    // added below.
    const std::optional<GdkRectangle> place = row != nullptr ? RootRect(view) : std::nullopt;
    if (!place) {
        if (row != nullptr)
            gtk_tree_path_free(row);
        return std::nullopt;
    }
    GdkRectangle cell{};
    // The cell area is in bin window coordinates, which start below the column headers and move
    // with scrolling, hence the conversion. With a view at (300, 200), a 30 pixel header, no
    // scrolling and a cell at (0, 48) sized 200 x 24, the centre (100, 60) becomes (100, 90) in
    // the widget and (400, 290) in the result.
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(view), row,
                                gtk_tree_view_get_column(GTK_TREE_VIEW(view), 0), &cell);
    gtk_tree_path_free(row);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(view), cell.x + cell.width / 2,
                                                      cell.y + cell.height / 2, &x, &y);
    return ui::Point{float(place->x + x), float(place->y + y)};
}

} // namespace kvtest
