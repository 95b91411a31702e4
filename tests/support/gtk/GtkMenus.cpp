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

GtkWidget* ShownPopupMenu() {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* it = all; it != nullptr && found == nullptr; it = it->next) {
        GtkWidget* top = GTK_WIDGET(it->data);
        if (gtk_window_get_window_type(GTK_WINDOW(top)) != GTK_WINDOW_POPUP ||
            !gtk_widget_get_visible(top))
            continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(top));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child))
            found = child;
    }
    g_list_free(all);
    return found;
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

bool PopupMenuShown() {
    return ShownPopupMenu() != nullptr;
}

std::string SelectedPopupItem() {
    GtkWidget* menu = ShownPopupMenu();
    GtkWidget* item =
        menu != nullptr ? gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu)) : nullptr;
    const gchar* label = item != nullptr && GTK_IS_MENU_ITEM(item)
                             ? gtk_menu_item_get_label(GTK_MENU_ITEM(item))
                             : nullptr;
    return label != nullptr ? label : "";
}

} // namespace kvtest
