#include "support/gtk/GtkFileChoosers.h"

#include "support/gtk/GtkPlaces.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kvtest {

namespace {

std::string TakeText(gchar* owned) {
    std::string text = owned != nullptr ? owned : "";
    g_free(owned);
    return text;
}

std::optional<ui::Point> CentreOf(GtkWidget* widget) {
    const std::optional<GdkRectangle> place =
        widget != nullptr ? RootRect(widget) : std::optional<GdkRectangle>();
    if (!place)
        return std::nullopt;
    return ui::Point{float(place->x + place->width / 2), float(place->y + place->height / 2)};
}

// The first shown entry a user can type into under the widget, internal children included.
void FindNameField(GtkWidget* widget, gpointer found) {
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

} // namespace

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

void AnswerFileChooser(bool accept) {
    if (GtkFileChooser* chooser = RunningFileChooser())
        gtk_dialog_response(GTK_DIALOG(chooser),
                            accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
}

unsigned long FileChooserXid() {
    GtkFileChooser* chooser = RunningFileChooser();
    GdkWindow* window = chooser != nullptr ? gtk_widget_get_window(GTK_WIDGET(chooser)) : nullptr;
    return window != nullptr ? gdk_x11_window_get_xid(window) : 0;
}

std::optional<ui::Point> FileChooserNameFieldCentre() {
    GtkFileChooser* chooser = RunningFileChooser();
    GtkWidget* field = nullptr;
    if (chooser != nullptr && gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
        FindNameField(GTK_WIDGET(chooser), &field);
    return CentreOf(field);
}

std::optional<ui::Point> FileChooserButtonCentre(bool accept) {
    GtkFileChooser* chooser = RunningFileChooser();
    return CentreOf(chooser != nullptr ? gtk_dialog_get_widget_for_response(
                                             GTK_DIALOG(chooser),
                                             accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL)
                                       : nullptr);
}

} // namespace kvtest
