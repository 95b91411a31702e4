/*
 * Keeps the list of floating dialogs and makes them follow the program's focus. A change of
 * activity only queues an idle check, which then looks for the active window and either hides the
 * visible dialogs or puts them above the active main window and shows again those it had hidden. A
 * flag in each entry tells a dialog hidden by the check from one hidden for another reason, so
 * that only the former comes back.
 */
#include "ui_platform/windows/GtkFloatingDialogs.h"

#include "ui_platform/windows/GtkWindowGroups.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

struct Floating {
    GtkWindow* dialog;
    // Hidden because the program became inactive, to be shown again.
    bool hiddenWhileInactive = false;
};

std::vector<Floating>& FloatingDialogs() {
    static std::vector<Floating> dialogs;
    return dialogs;
}

// The id of the queued idle source, 0 when none is queued: several focus changes in a row share
// one check.
guint g_pendingCheck = 0;

std::vector<Floating>::iterator Find(GtkWindow* dialog) {
    auto& list = FloatingDialogs();
    return std::find_if(list.begin(), list.end(),
                        [dialog](const Floating& f) { return f.dialog == dialog; });
}

// The program's active window; null while another program has the focus.
GtkWindow* ActiveWindow() {
    GtkWindow* active = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* it = toplevels; it != nullptr && active == nullptr; it = it->next)
        if (gtk_window_is_active(static_cast<GtkWindow*>(it->data)))
            active = static_cast<GtkWindow*>(it->data);
    g_list_free(toplevels);
    return active;
}

// GTK reads the focus-on-map setting when the window is mapped, so it is switched off just for
// this showing and the dialog's own value is put back.
void ShowWithoutFocus(GtkWindow* dialog) {
    const gboolean focusOnMap = gtk_window_get_focus_on_map(dialog);
    gtk_window_set_focus_on_map(dialog, FALSE);
    gtk_widget_show(GTK_WIDGET(dialog));
    gtk_window_set_focus_on_map(dialog, focusOnMap);
}

void FollowActivity() {
    GtkWindow* active = ActiveWindow();
    for (Floating& f : FloatingDialogs()) {
        if (active == nullptr) {
            // A dialog that is hidden already gets no mark and so stays hidden when the program
            // becomes active again.
            if (gtk_widget_get_visible(GTK_WIDGET(f.dialog))) {
                f.hiddenWhileInactive = true;
                gtk_widget_hide(GTK_WIDGET(f.dialog));
            }
            continue;
        }
        // While a window that is not a main one is active, the dialogs keep the parent they have.
        if (IsMainWindow(active) && gtk_window_get_transient_for(f.dialog) != active)
            gtk_window_set_transient_for(f.dialog, active);
        if (f.hiddenWhileInactive) {
            f.hiddenWhileInactive = false;
            ShowWithoutFocus(f.dialog);
        }
    }
}

gboolean OnActivityCheck(gpointer) {
    // Cleared first, so that a focus change caused by the showing or hiding can queue a new check.
    g_pendingCheck = 0;
    FollowActivity();
    return G_SOURCE_REMOVE;
}

} // namespace

void AddFloatingDialog(GtkWindow* dialog) {
    if (Find(dialog) != FloatingDialogs().end())
        return;
    g_object_ref(dialog);
    FloatingDialogs().push_back({dialog});
    // Above the main window the user works in now, whichever the dialog was made for.
    GtkWindow* active = ActiveWindow();
    if (active != nullptr && IsMainWindow(active))
        gtk_window_set_transient_for(dialog, active);
}

void RemoveFloatingDialog(GtkWindow* dialog) {
    const auto it = Find(dialog);
    if (it == FloatingDialogs().end())
        return;
    FloatingDialogs().erase(it);
    g_object_unref(dialog);
}

void ForgetHiddenFloatingDialog(GtkWindow* dialog) {
    const auto it = Find(dialog);
    if (it != FloatingDialogs().end())
        it->hiddenWhileInactive = false;
}

void ProgramActivityChanged() {
    if (g_pendingCheck == 0 && !FloatingDialogs().empty())
        g_pendingCheck = g_idle_add(OnActivityCheck, nullptr);
}

} // namespace ui
