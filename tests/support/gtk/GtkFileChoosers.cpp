#include "support/gtk/GtkFileChoosers.h"

#include <gtk/gtk.h>

namespace kvtest {

namespace {

std::string TakeText(gchar* owned) {
    std::string text = owned != nullptr ? owned : "";
    g_free(owned);
    return text;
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

} // namespace kvtest
