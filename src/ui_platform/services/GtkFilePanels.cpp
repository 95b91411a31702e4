// The file panels on GtkFileChooserDialog.
#include "core/files/Files.h"
#include "core/text/TextConv.h"
#include "ui/dialogs/SystemDialogRun.h"
#include "ui/platform/FilePanels.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/app/GtkApplication.h"

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {

// The name a file's display name stands for, to match our patterns against. GLib shows a name
// that is no UTF-8 (one written in Latin-1) in its readable form, each stray byte a U+FFFD, with
// " (invalid encoding)" in the user's language after it, which GTK's own patterns then fail to
// match. Without that note the readable form holds every ASCII byte of the name as it stands, so
// our patterns, which are ASCII, match it as they match the name's bytes. The file name itself
// (GTK_FILE_FILTER_FILENAME) is not asked for: GTK 3's name completion in the save chooser leaks
// the copy of each path it makes for a filter that asks for it.
std::string_view NameShownAs(std::string_view shown) {
    static const std::string_view note = g_dgettext("glib20", " (invalid encoding)");
    if (shown.find("\xEF\xBF\xBD") != std::string_view::npos && shown.size() > note.size() &&
        shown.substr(shown.size() - note.size()) == note)
        shown.remove_suffix(note.size());
    return shown;
}

gboolean FileFilterMatches(const GtkFileFilterInfo* info, gpointer patterns) {
    return info->display_name != nullptr &&
           FileNameMatchesPatterns(NameShownAs(info->display_name),
                                   *static_cast<const qv::vector<std::string>*>(patterns));
}

void DeletePatterns(gpointer patterns) {
    delete static_cast<qv::vector<std::string>*>(patterns);
}

void AddFilters(GtkFileChooser* chooser, const std::string& filter) {
    size_t start = 0;
    while (start < filter.size()) {
        size_t end = filter.find('|', start);
        if (end == std::string::npos)
            end = filter.size();
        const std::string item = filter.substr(start, end - start);
        start = end + 1;
        qv::vector<std::string> patterns = ParseFilter(item, true);
        if (item.empty() || patterns.empty())
            continue;
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, ShownOnOneLine(item).c_str());
        gtk_file_filter_add_custom(gtkFilter, GTK_FILE_FILTER_DISPLAY_NAME, FileFilterMatches,
                                   new qv::vector<std::string>(std::move(patterns)),
                                   DeletePatterns);
        gtk_file_chooser_add_filter(chooser, gtkFilter);
    }
}

std::string TakePath(char* owned) {
    std::string path = owned != nullptr ? owned : "";
    g_free(owned);
    return path;
}

// A chooser dialog for the request, with the start folder, the filters and the buttons.
GtkWidget* NewChooser(const FilePanelRequest& request, GtkFileChooserAction action,
                      const char* acceptText) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        ShownOnOneLine(request.title).c_str(),
        request.parent ? ToGtkWindow(request.parent) : nullptr, action, "_Cancel",
        GTK_RESPONSE_CANCEL, acceptText, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (!request.folder.empty())
        gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
    AddFilters(chooser, request.filter);
    return dialog;
}

// Runs the dialog once, inside the application's dialog stack so that close requests of other
// windows wait, and over the request's window, which counts as in use meanwhile; true for the
// accept button.
bool RunOnce(GtkWidget* dialog, const FilePanelRequest& request) {
    const SystemDialogRun run(ToWindowId(GTK_WINDOW(dialog)), request.parent);
    return gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
}

std::string RunSingle(const FilePanelRequest& request, GtkFileChooserAction action,
                      const char* acceptText) {
    GtkWidget* dialog = NewChooser(request, action, acceptText);
    std::string path;
    if (RunOnce(dialog, request))
        path = TakePath(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
    gtk_widget_destroy(dialog);
    return path;
}

class GtkFilePanels final : public FilePanels {
public:
    std::string openFile(const FilePanelRequest& request) override {
        return RunSingle(request, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
    }

    std::vector<std::string> openFiles(const FilePanelRequest& request) override {
        GtkWidget* dialog = NewChooser(request, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
        gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), TRUE);
        std::vector<std::string> paths;
        if (RunOnce(dialog, request)) {
            GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
            for (GSList* it = names; it != nullptr; it = it->next)
                paths.push_back(TakePath(static_cast<char*>(it->data)));
            g_slist_free(names);
        }
        gtk_widget_destroy(dialog);
        return paths;
    }

    std::string saveFile(const FilePanelRequest& request) override;

    std::string chooseFolder(const FilePanelRequest& request) override {
        return RunSingle(request, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select Folder");
    }
};

std::string GtkFilePanels::saveFile(const FilePanelRequest& request) {
    GtkWidget* dialog = NewChooser(request, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_create_folders(chooser, TRUE);
    // GTK's own question would be about the name as typed, not the name that is written.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    // The chooser holds the name as UTF-8 text, where a file name is bytes: one that another
    // program wrote in Latin-1 would stand there as an invalid name that Save refuses. Its
    // readable form is a name the user can take as it is.
    gtk_file_chooser_set_current_name(chooser, ShownAsUtf8(request.name).c_str());
    std::string path;
    while (path.empty() && RunOnce(dialog, request)) {
        const std::string chosen = TakePath(gtk_file_chooser_get_filename(chooser));
        if (chosen.empty())
            continue;
        const std::string target = request.complete ? request.complete(chosen) : chosen;
        // Declining keeps the chooser open for another name.
        if (!FileExists(target) || !request.confirmReplace || request.confirmReplace(target))
            path = target;
    }
    gtk_widget_destroy(dialog);
    return path;
}

} // namespace

FilePanels* GtkPlatform::filePanels() {
    static GtkFilePanels panels;
    return &panels;
}

} // namespace ui
