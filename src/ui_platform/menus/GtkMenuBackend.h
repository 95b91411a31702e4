#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "ui/platform/MenuBackend.h"

#include <gtk/gtk.h>

#include <vector>

namespace ui {

class Menu;

// The native half of a menu on GTK: a GtkMenu that every build fills afresh from the portable
// items, one native item per command, kept in step with the commands through their changed
// signals until the next build; separators show only between entries, and a menu with no entry
// to show shows one disabled entry that says it is empty. A window's main menu is a GtkMenuBar
// at the top of the window instead, one bar item per top-level menu, and watches the window's
// keys for shortcuts. Choices outside a pop-up are posted (PostMenuChoice); a pop-up returns its
// choice. Main thread only.
class GtkMenuBackend final : public MenuBackend {
public:
    explicit GtkMenuBackend(Menu& menu);
    ~GtkMenuBackend() override;
    GtkMenuBackend(const GtkMenuBackend&) = delete;
    GtkMenuBackend& operator=(const GtkMenuBackend&) = delete;

    void build() override;
    Command* popup(std::optional<Point> at) override;
    void close() override;
    void hideItems(const std::vector<bool>& hidden) override;

    // The GTK half of the menu, or null when it has another.
    static GtkMenuBackend* of(Menu& menu);
    GtkMenu* gtkMenu() const { return GTK_MENU(m_menuWidget); }
    // The menu bar of a main menu once built, else null.
    GtkMenuBar* menuBar() const { return m_bar != nullptr ? GTK_MENU_BAR(m_bar) : nullptr; }
    // The native item of the portable item at the index; null for none (a column break, or a
    // top-level item of a main menu that is no menu).
    GtkWidget* itemWidget(size_t index) const;
    // The native items added after the portable ones (application-menu entries).
    const std::vector<GtkWidget*>& extraItems() const { return m_extraWidgets; }
    // How far above the point the last pop-up opened, so that its checked entry lay over it.
    int positioningOffset() const { return m_positioningOffset; }

private:
    struct ItemLink;

    void clearItems();
    void buildItems();
    // What the native items are built from: each portable item and its command, then the
    // application-menu entries.
    std::vector<const void*> itemSources() const;
    void buildBar();
    void attachBar();
    // Adds the native item of a command (type 1 or -1) and keeps it in step with the command.
    GtkWidget* addCommandItem(Command& command);
    void addExtras();
    // Shows the entry that says the menu is empty while no other entry shows, else hides it.
    void updateEmptyEntry();
    // The command of a native item was activated.
    void onChosen(Command* command);
    static void onActivate(GtkMenuItem* item, gpointer link);
    static void onSubMenuShow(GtkWidget* menu, gpointer self);
    static gboolean onWindowKey(GtkWidget* window, GdkEventKey* event, gpointer self);
    static gboolean onWindowKeyAfter(GtkWidget* window, GdkEventKey* event, gpointer self);
    static void onMenuClosed(GtkWidget* menu, gpointer open);
    // Where the item at the index lies below the top of the menu, as GTK will lay it out.
    int itemOffset(int index) const;

    Menu& m_menu;
    GtkWidget* m_menuWidget;
    // The menu whose choices are posted: the main menu for the menus of a menu bar.
    Menu* m_root;
    std::vector<GtkWidget*> m_items;
    // The sources of the native items as they were last built.
    std::vector<const void*> m_builtFrom;
    std::vector<qv::scoped_connection> m_connections;
    // Application-menu entries a main menu places at the end of this top-level menu.
    std::vector<Command*> m_extras;
    std::vector<GtkWidget*> m_extraWidgets;
    // The disabled entry made once the menu had no entry to show, shown while it has none.
    GtkWidget* m_emptyEntry = nullptr;
    // A main menu's bar, its items and the window whose keys it watches (references held).
    GtkWidget* m_bar = nullptr;
    std::vector<GtkWidget*> m_barItems;
    GtkWidget* m_window = nullptr;
    bool m_watchesOpening = false;
    int m_positioningOffset = 0;
    // Asked after a pop-up's loop, which may have deleted the menu.
    qv::liveness m_alive;
};

} // namespace ui
