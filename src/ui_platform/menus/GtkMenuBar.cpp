#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuChoice.h"
#include "ui/commands/MenuRules.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/GtkShownText.h"
#include "ui_platform/menus/GtkAccelerators.h"
#include "ui_platform/menus/GtkMenuBackend.h"
#include "ui_platform/menus/GtkMenuItems.h"

namespace ui {
namespace {

// Keys with Control or Alt and the function keys reach the menus before the focused control
// does; the others only when the control left them, as the native menus of a desktop do.
bool OfferedFirst(const ShortcutKey& key) {
    return key.modifier == ShortcutKey::Control || key.modifier == ShortcutKey::Alt ||
           (key.key >= Key_F1 && key.key <= Key_F35);
}

// Any widget that edits text: entries, spin buttons, a list's cell editor, text views.
bool TextFieldFocused(GtkWidget* window) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    return focus != nullptr && (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus));
}

// The application-menu entries that go at the end of the top-level menu at the index; an entry
// the program's menus show already is reachable where it is.
std::vector<Command*> ExtrasFor(const Menu& mainMenu, int index) {
    std::vector<Command*> extras;
    const ApplicationMenu* appMenu =
        mainMenu.window != nullptr ? mainMenu.window->applicationMenu() : nullptr;
    if (appMenu == nullptr)
        return extras;
    for (const ApplicationMenu::Entry& entry : appMenu->entries())
        if (AppMenuTarget(mainMenu, entry.role) == index &&
            !MenuShowsCommand(mainMenu, entry.command))
            extras.push_back(entry.command);
    return extras;
}

} // namespace

void GtkMenuBackend::attachBar() {
    if (m_bar != nullptr)
        return;
    m_bar = gtk_menu_bar_new();
    g_object_ref_sink(m_bar);
    // A window destroyed with its bar must not take the top-level menus with it.
    g_signal_connect(m_bar, "destroy",
                     G_CALLBACK(+[](GtkWidget* bar, gpointer) { DetachSubMenus(bar); }), nullptr);
    gtk_widget_show(m_bar);
    m_window = GTK_WIDGET(ToGtkWindow(m_menu.window->windowId()));
    g_object_ref(m_window);
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(m_window));
    if (box != nullptr && GTK_IS_BOX(box)) {
        gtk_box_pack_start(GTK_BOX(box), m_bar, FALSE, FALSE, 0);
        gtk_box_reorder_child(GTK_BOX(box), m_bar, 0);
    }
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(onWindowKey), this);
    g_signal_connect_after(m_window, "key-press-event", G_CALLBACK(onWindowKeyAfter), this);
}

void GtkMenuBackend::buildBar() {
    const bool first = m_bar == nullptr;
    attachBar();
    const auto& items = m_menu.items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == m_barItems.size()) {
            m_barItems.push_back(gtk_menu_item_new_with_mnemonic(""));
            gtk_menu_shell_append(GTK_MENU_SHELL(m_bar), m_barItems.back());
        }
        GtkWidget* barItem = m_barItems[i];
        const Command& title = *items[i]->command();
        SetShownMenuLabel(GTK_MENU_ITEM(barItem), title.text);
        gtk_widget_set_visible(barItem, title.visible);
        auto* sub = dynamic_cast<Menu*>(items[i].get());
        GtkMenuBackend* child = sub != nullptr ? of(*sub) : nullptr;
        GtkWidget* submenu = child != nullptr ? child->m_menuWidget : nullptr;
        if (gtk_menu_item_get_submenu(GTK_MENU_ITEM(barItem)) != submenu) {
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(barItem), nullptr);
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(barItem), submenu);
        }
        if (child == nullptr)
            continue;
        child->m_root = &m_menu;
        child->m_extras = ExtrasFor(m_menu, int(i));
        if (!child->m_watchesOpening) {
            g_signal_connect(submenu, "show", G_CALLBACK(onSubMenuShow), child);
            child->m_watchesOpening = true;
        }
        sub->populate();
    }
    while (m_barItems.size() > items.size()) {
        GtkWidget* extra = m_barItems.back();
        m_barItems.pop_back();
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(extra), nullptr);
        gtk_widget_destroy(extra);
    }
    // The client area keeps its size below the new bar.
    if (first)
        m_menu.window->updateClientSize();
}

void GtkMenuBackend::onSubMenuShow(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkMenuBackend*>(self);
    if (Window* window = backend->m_root->window)
        window->onMenuOpening(backend->m_menu);
}

gboolean GtkMenuBackend::onWindowKey(GtkWidget* window, GdkEventKey* event, gpointer) {
    const auto key = ShortcutOfKeyPress(event->keyval, GdkModifierType(event->state));
    if (!key || !OfferedFirst(*key))
        return FALSE;
    return OfferMenuShortcut(*key, TextFieldFocused(window)) ? TRUE : FALSE;
}

gboolean GtkMenuBackend::onWindowKeyAfter(GtkWidget* window, GdkEventKey* event, gpointer) {
    const auto key = ShortcutOfKeyPress(event->keyval, GdkModifierType(event->state));
    // A bare Space was offered by the window's own key handling already.
    if (!key || OfferedFirst(*key) || (key->modifier == ShortcutKey::NoModifier && key->key == ' '))
        return FALSE;
    return OfferMenuShortcut(*key, TextFieldFocused(window)) ? TRUE : FALSE;
}

} // namespace ui
