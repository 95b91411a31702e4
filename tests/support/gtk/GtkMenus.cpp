#include "support/gtk/GtkMenus.h"

#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"
#include "ui_platform/menus/GtkMenuBackend.h"

#include <gtk/gtk.h>

namespace kvtest {

namespace {

std::vector<GtkWidget*> Children(GtkWidget* container) {
    std::vector<GtkWidget*> list;
    GList* all = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* it = all; it != nullptr; it = it->next)
        list.push_back(GTK_WIDGET(it->data));
    g_list_free(all);
    return list;
}

GtkWidget* Bar(ui::Window& window) {
    ui::Menu* main = window.mainMenu();
    ui::GtkMenuBackend* native = main != nullptr ? ui::GtkMenuBackend::of(*main) : nullptr;
    return native != nullptr && native->menuBar() != nullptr ? GTK_WIDGET(native->menuBar())
                                                             : nullptr;
}

} // namespace

bool SelectBarMenu(ui::Window& window, int index) {
    GtkWidget* bar = Bar(window);
    if (bar == nullptr)
        return false;
    const std::vector<GtkWidget*> items = Children(bar);
    if (index < 0 || size_t(index) >= items.size())
        return false;
    gtk_menu_shell_select_item(GTK_MENU_SHELL(bar), items[size_t(index)]);
    return true;
}

void DeactivateMenuBar(ui::Window& window) {
    if (GtkWidget* bar = Bar(window))
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
}

bool IsMenuShown(ui::Menu& menu) {
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    return native != nullptr && gtk_widget_get_visible(GTK_WIDGET(native->gtkMenu()));
}

std::vector<std::string> ShownMenuItems(ui::Menu& menu) {
    std::vector<std::string> shown;
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    if (native == nullptr)
        return shown;
    for (GtkWidget* item : Children(GTK_WIDGET(native->gtkMenu()))) {
        if (!gtk_widget_get_visible(item))
            continue;
        if (GTK_IS_SEPARATOR_MENU_ITEM(item)) {
            shown.emplace_back("-");
        } else {
            const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
            shown.emplace_back(label != nullptr ? label : "");
        }
    }
    return shown;
}

} // namespace kvtest
