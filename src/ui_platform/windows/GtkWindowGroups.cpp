#include "ui_platform/windows/GtkWindowGroups.h"

#include <algorithm>

namespace ui {
namespace {

// Marks a main window and its group.
constexpr const char* kMainGroupKey = "kv-main-window-group";
constexpr const char* kMainWindowKey = "kv-main-window";

void GiveOwnGroup(GtkWindow* window, bool mainWindow) {
    GtkWindowGroup* group = gtk_window_group_new();
    if (mainWindow)
        g_object_set_data(G_OBJECT(group), kMainGroupKey, GINT_TO_POINTER(1));
    gtk_window_group_add_window(group, window);
    // The window holds the group from now on.
    g_object_unref(group);
}

bool IsMainGroup(GtkWindowGroup* group) {
    return g_object_get_data(G_OBJECT(group), kMainGroupKey) != nullptr;
}

} // namespace

void GiveMainWindowItsOwnGroup(GtkWindow* window) {
    g_object_set_data(G_OBJECT(window), kMainWindowKey, GINT_TO_POINTER(1));
    GiveOwnGroup(window, true);
}

void GivePopupItsOwnGroup(GtkWindow* popup) {
    GiveOwnGroup(popup, false);
}

bool IsMainWindow(GtkWindow* window) {
    return g_object_get_data(G_OBJECT(window), kMainWindowKey) != nullptr;
}

GtkModalBlock::GtkModalBlock(GtkWindow* modal) {
    GtkWindowGroup* own = gtk_window_get_group(modal);
    std::vector<GtkWindowGroup*> groups;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* it = toplevels; it != nullptr; it = it->next) {
        auto* window = static_cast<GtkWindow*>(it->data);
        GtkWindowGroup* group =
            gtk_window_has_group(window) ? gtk_window_get_group(window) : nullptr;
        if (group != nullptr && group != own && IsMainGroup(group) &&
            std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    g_list_free(toplevels);
    for (GtkWindowGroup* group : groups) {
        // Never shown: a grab needs no mapped window, and the group's input ends at it. Realized,
        // as GTK hands the group's events to it.
        GtkWidget* blocker = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_group_add_window(group, GTK_WINDOW(blocker));
        gtk_widget_realize(blocker);
        gtk_grab_add(blocker);
        m_blockers.push_back(blocker);
    }
}

GtkModalBlock::~GtkModalBlock() {
    for (GtkWidget* blocker : m_blockers) {
        gtk_grab_remove(blocker);
        gtk_widget_destroy(blocker);
    }
}

} // namespace ui
