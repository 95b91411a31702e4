#include "ui_platform/menus/GtkMenuBackend.h"

#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuChoice.h"
#include "ui/commands/MenuRules.h"
#include "ui/platform/Platform.h"
#include "ui/services/Pointer.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/menus/GtkMenuItems.h"
#include "ui_platform/services/GtkServices.h"

#include <algorithm>

namespace ui {
namespace {

// The pop-up menu that runs now: a choice in it is recorded instead of posted.
struct PopupTracking {
    bool tracking = false;
    Command* chosen = nullptr;
};
PopupTracking g_contextMenu;

// An item that is destroyed destroys its sub-menu with it: the sub-menu belongs to its own
// portable menu, so it is detached first.
void DestroyItem(GtkWidget* item) {
    if (GTK_IS_MENU_ITEM(item) && gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) != nullptr)
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), nullptr);
    gtk_widget_destroy(item);
}

// Where a pop-up opens: the active window's GDK window and the point in its coordinates, or the
// root window and root coordinates when no window is active.
struct PopupPlace {
    GdkWindow* window;
    GdkRectangle rect;
};

PopupPlace PlaceOf(Point screen) {
    const GdkPoint origin = ScreenOriginInRoot();
    const int x = int(screen.x) + origin.x;
    const int y = int(screen.y) + origin.y;
    const Application* app = Application::instance();
    const Window* active = app != nullptr ? app->activeWindow() : nullptr;
    GdkWindow* gdk = active != nullptr
                         ? gtk_widget_get_window(GTK_WIDGET(ToGtkWindow(active->windowId())))
                         : nullptr;
    if (gdk == nullptr)
        return {gdk_get_default_root_window(), {x, y, 1, 1}};
    int left = 0, top = 0;
    gdk_window_get_origin(gdk, &left, &top);
    return {gdk, {x - left, y - top, 1, 1}};
}

// The event that opens a pop-up: the one being handled, else a press of the pointer now (a
// pop-up opened from a posted function or a timer has none, and GTK grabs the event's device).
GdkEvent* TriggerEvent(GdkWindow* window) {
    if (GdkEvent* current = gtk_get_current_event())
        return current;
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    press->button.window = GDK_WINDOW(g_object_ref(window));
    press->button.time = GDK_CURRENT_TIME;
    press->button.button = 3;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    gdk_event_set_device(press, gdk_seat_get_pointer(seat));
    return press;
}

// The window system's events already sent, handled now: a menu that closed a moment ago leaves
// its ungrab behind, which would break the grab of the next pop-up and close it at once.
void HandlePendingWindowEvents(GdkWindow* window) {
    gdk_display_sync(gdk_window_get_display(window));
    while (GdkEvent* event = gdk_event_get()) {
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

} // namespace

struct GtkMenuBackend::ItemLink {
    GtkMenuBackend* backend;
    Command* command;
};

GtkMenuBackend::GtkMenuBackend(Menu& menu)
    : m_menu(menu), m_menuWidget(gtk_menu_new()), m_root(&menu) {
    g_object_ref_sink(m_menuWidget);
}

GtkMenuBackend::~GtkMenuBackend() {
    m_connections.clear();
    if (m_window != nullptr) {
        g_signal_handlers_disconnect_by_data(m_window, this);
        g_object_unref(m_window);
    }
    if (m_bar != nullptr) {
        DetachSubMenus(m_bar);
        gtk_widget_destroy(m_bar);
        g_object_unref(m_bar);
    }
    DetachSubMenus(m_menuWidget);
    gtk_widget_destroy(m_menuWidget);
    g_object_unref(m_menuWidget);
}

GtkMenuBackend* GtkMenuBackend::of(Menu& menu) {
    return dynamic_cast<GtkMenuBackend*>(menu.handle());
}

GtkWidget* GtkMenuBackend::itemWidget(size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

void GtkMenuBackend::build() {
    if (m_menu.window != nullptr)
        buildBar();
    else
        buildItems();
}

void GtkMenuBackend::clearItems() {
    m_connections.clear();
    for (GtkWidget* item : m_items)
        if (item != nullptr)
            DestroyItem(item);
    for (GtkWidget* item : m_extraWidgets)
        DestroyItem(item);
    if (m_emptyEntry != nullptr)
        gtk_widget_destroy(m_emptyEntry);
    m_items.clear();
    m_extraWidgets.clear();
    m_emptyEntry = nullptr;
}

std::vector<const void*> GtkMenuBackend::itemSources() const {
    std::vector<const void*> sources;
    for (const auto& item : m_menu.items()) {
        sources.push_back(item.get());
        sources.push_back(item->command());
    }
    sources.insert(sources.end(), m_extras.begin(), m_extras.end());
    return sources;
}

void GtkMenuBackend::buildItems() {
    // GTK sizes a menu for the items it has when it opens and keeps that size while it is open:
    // items made anew under an open menu leave an empty band at its top and its last entries cut
    // off. An open menu whose items are still the same keeps its native ones, which follow their
    // commands; one whose items changed closes, and its window is made afresh (GTK would give it
    // the old size again) so that it shows the new ones whole when it opens again.
    std::vector<const void*> sources = itemSources();
    if (gtk_widget_get_mapped(m_menuWidget)) {
        if (sources == m_builtFrom)
            return;
        gtk_menu_shell_cancel(GTK_MENU_SHELL(m_menuWidget));
        gtk_widget_unrealize(gtk_widget_get_toplevel(m_menuWidget));
    }
    m_builtFrom = std::move(sources);
    clearItems();
    std::vector<std::pair<GtkWidget*, const Command*>> custom;
    for (const auto& item : m_menu.items()) {
        Command& c = *item->command();
        GtkWidget* widget = nullptr;
        if (c.type == Command::Separator) {
            widget = gtk_separator_menu_item_new();
            gtk_widget_show(widget);
            gtk_menu_shell_append(GTK_MENU_SHELL(m_menuWidget), widget);
        } else if (c.type != Command::MenuBreak) {
            widget = addCommandItem(c);
        }
        m_items.push_back(widget);
        if (c.type == Command::Normal && UsesCustomItem(c))
            custom.emplace_back(widget, &c);
        auto* sub = c.type == Command::SubMenu ? dynamic_cast<Menu*>(item.get()) : nullptr;
        if (GtkMenuBackend* child = sub != nullptr ? of(*sub) : nullptr) {
            child->m_root = m_root;
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), child->m_menuWidget);
            sub->populate();
        }
    }
    std::vector<const Command*> commands;
    for (const auto& entry : custom)
        commands.push_back(entry.second);
    const CustomItemColumns columns =
        MeasureCustomItems(commands, CustomItemTextWidth, CustomItemHeight());
    for (const auto& entry : custom)
        SizeCustomItem(entry.first, columns);
    addExtras();
    // Its separators show only between entries, a sub-menu's as the menu bar's menus'.
    hideItems(RedundantItems(m_menu));
    updateEmptyEntry();
}

void GtkMenuBackend::updateEmptyEntry() {
    const bool extras =
        std::ranges::any_of(m_extras, [](const Command* command) { return command->visible; });
    const bool empty = ShowsNoEntries(m_menu) && !extras;
    // A menu without entries would open as an empty strip, or not at all: it says that it is
    // empty in an entry that cannot be chosen, as long as nothing else shows. A menu that has
    // entries gets no such item.
    if (empty && m_emptyEntry == nullptr) {
        m_emptyEntry = gtk_menu_item_new_with_label("(Empty)");
        gtk_widget_set_sensitive(m_emptyEntry, FALSE);
        gtk_menu_shell_append(GTK_MENU_SHELL(m_menuWidget), m_emptyEntry);
    }
    if (m_emptyEntry != nullptr)
        gtk_widget_set_visible(m_emptyEntry, empty);
}

GtkWidget* GtkMenuBackend::addCommandItem(Command& command) {
    GtkWidget* widget = NewCommandItem(command);
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(onActivate), new ItemLink{this, &command},
        [](gpointer link, GClosure*) { delete static_cast<ItemLink*>(link); }, GConnectFlags(0));
    gtk_menu_shell_append(GTK_MENU_SHELL(m_menuWidget), widget);
    UpdateCommandItem(widget, command);
    m_connections.emplace_back(command.changed.connect([this, widget, &command] {
        UpdateCommandItem(widget, command);
        updateEmptyEntry();
    }));
    return widget;
}

void GtkMenuBackend::addExtras() {
    if (m_extras.empty())
        return;
    GtkWidget* separator = gtk_separator_menu_item_new();
    gtk_widget_show(separator);
    gtk_menu_shell_append(GTK_MENU_SHELL(m_menuWidget), separator);
    m_extraWidgets.push_back(separator);
    for (Command* command : m_extras)
        m_extraWidgets.push_back(addCommandItem(*command));
}

void GtkMenuBackend::hideItems(const std::vector<bool>& hidden) {
    bool content = false;
    for (size_t i = 0; i < m_items.size() && i < hidden.size(); ++i) {
        if (m_items[i] == nullptr)
            continue;
        if (hidden[i])
            gtk_widget_hide(m_items[i]);
        else if (gtk_widget_get_visible(m_items[i]) && !GTK_IS_SEPARATOR_MENU_ITEM(m_items[i]))
            content = true;
    }
    // The separator before the application-menu entries separates them from nothing.
    if (!content && !m_extraWidgets.empty())
        gtk_widget_hide(m_extraWidgets.front());
}

void GtkMenuBackend::onActivate(GtkMenuItem* item, gpointer data) {
    if (IsSyncingItem())
        return;
    const auto* link = static_cast<ItemLink*>(data);
    Command* command = link->command;
    // GTK toggles a check item by itself; the command's state is what it shows.
    if (GTK_IS_CHECK_MENU_ITEM(item))
        SetItemChecked(GTK_WIDGET(item), command->checkable && command->checked);
    if (command->type == Command::Normal)
        link->backend->onChosen(command);
}

void GtkMenuBackend::onChosen(Command* command) {
    if (g_contextMenu.tracking)
        g_contextMenu.chosen = command;
    else
        PostMenuChoice(*m_root, command);
}

int GtkMenuBackend::itemOffset(int index) const {
    GtkStyleContext* style = gtk_widget_get_style_context(m_menuWidget);
    GtkBorder padding{}, border{};
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    int offset = padding.top + border.top;
    for (int i = 0; i < index && i < int(m_items.size()); ++i) {
        if (m_items[size_t(i)] == nullptr || !gtk_widget_get_visible(m_items[size_t(i)]))
            continue;
        int minimum = 0, natural = 0;
        gtk_widget_get_preferred_height(m_items[size_t(i)], &minimum, &natural);
        offset += natural;
    }
    return offset;
}

Command* GtkMenuBackend::popup(std::optional<Point> at) {
    const Point point = at ? *at : GetMousePos();
    const PopupTracking outer = g_contextMenu;
    g_contextMenu = {true, nullptr};
    m_menu.populate();
    PrepareWindowForPopup();
    // The checked entry (the current value) opens over the point.
    const int positioning = PositioningItem(m_menu);
    m_positioningOffset = positioning >= 0 ? itemOffset(positioning) : 0;
    g_object_set(m_menuWidget, "rect-anchor-dy", -m_positioningOffset, nullptr);
    PopupPlace place = PlaceOf(point);
    bool open = true;
    const gulong closed =
        g_signal_connect(m_menuWidget, "deactivate", G_CALLBACK(onMenuClosed), &open);
    HandlePendingWindowEvents(place.window);
    GdkEvent* trigger = TriggerEvent(place.window);
    gtk_menu_popup_at_rect(GTK_MENU(m_menuWidget), place.window, &place.rect,
                           GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    gdk_event_free(trigger);
    if (!gtk_widget_get_visible(m_menuWidget))
        open = false;
    // The loop may delete this menu (its window closed meanwhile): from then on nothing of it
    // is touched, and no choice in it goes back.
    const std::weak_ptr<char> alive = m_alive.watch();
    AppRunModal([&open, &alive] { return open && !alive.expired(); });
    if (!alive.expired())
        g_signal_handler_disconnect(m_menuWidget, closed);
    // The event that closed the menu is handled before the choice goes back.
    if (Application* app = Application::instance())
        app->platform().dispatchEvent();
    Command* chosen = g_contextMenu.chosen;
    g_contextMenu = outer;
    RebuildActiveMainMenu();
    // A command the menu no longer shows may have died with its item.
    if (alive.expired())
        return nullptr;
    const bool extra = std::find(m_extras.begin(), m_extras.end(), chosen) != m_extras.end();
    return MenuShowsCommand(m_menu, chosen) || extra ? chosen : nullptr;
}

void GtkMenuBackend::close() {
    // As Escape: the menu deactivates, which ends the pop-up's loop with no choice.
    if (gtk_widget_get_visible(m_menuWidget))
        gtk_menu_shell_cancel(GTK_MENU_SHELL(m_menuWidget));
}

void GtkMenuBackend::onMenuClosed(GtkWidget*, gpointer open) {
    *static_cast<bool*>(open) = false;
}

} // namespace ui
