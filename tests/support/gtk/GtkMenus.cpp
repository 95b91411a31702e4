/*
 * Opens menus as a user would, with a fake pointer, and reports what their native GTK widgets
 * show. A ui::Menu leads to its widgets through GtkMenuBackend::of, and a missing backend gives an
 * empty or false result. Functions that move the pointer settle the display afterwards, so GTK has
 * handled the input before the caller looks. EntriesOffScreenInEachMenu joins the parts: it clicks
 * a title, waits for the menu, checks its entries and closes it again. Pop-up menus that no
 * ui::Menu is at hand for are found among the top-level windows instead.
 */
#include "support/gtk/GtkMenus.h"

#include "support/gtk/GtkPlaces.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"
#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"
#include "ui_platform/menus/GtkMenuBackend.h"
#include "ui_platform/services/GtkServices.h"

#include <gtk/gtk.h>

namespace kvtest {

namespace {

// The list from GTK is the caller's to free, but the widgets in it still belong to the container,
// so the pointers hold only as long as it keeps them.
std::vector<GtkWidget*> Children(GtkWidget* container) {
    std::vector<GtkWidget*> list;
    GList* all = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* it = all; it != nullptr; it = it->next)
        list.push_back(GTK_WIDGET(it->data));
    g_list_free(all);
    return list;
}

// Null when the window has no main menu, the menu has no native backend, or the backend has made
// no bar.
GtkWidget* Bar(ui::Window& window) {
    ui::Menu* main = window.mainMenu();
    ui::GtkMenuBackend* native = main != nullptr ? ui::GtkMenuBackend::of(*main) : nullptr;
    return native != nullptr && native->menuBar() != nullptr ? GTK_WIDGET(native->menuBar())
                                                             : nullptr;
}

// The label of a menu item (GTK mnemonics with '_'), "-" for a separator.
std::string LabelOf(GtkWidget* item) {
    if (GTK_IS_SEPARATOR_MENU_ITEM(item))
        return "-";
    const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label != nullptr ? label : "";
}

// Shared edges count as inside: an item from y 10 with height 20 fits a frame that ends at 30.
bool Inside(const GdkRectangle& inner, const GdkRectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The labels of the shown items of the menu's native pop-up that pass the test, in order.
std::vector<std::string> ShownItemsWhere(ui::Menu& menu,
                                         const std::function<bool(GtkWidget*)>& passes) {
    std::vector<std::string> shown;
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    if (native == nullptr)
        return shown;
    // Tests the item's own visible flag, which is independent of whether the menu is open, so a
    // closed menu can be listed too.
    for (GtkWidget* item : Children(GTK_WIDGET(native->gtkMenu())))
        if (gtk_widget_get_visible(item) && passes(item))
            shown.push_back(LabelOf(item));
    return shown;
}

GtkWidget* ShownPopupMenu() {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* it = all; it != nullptr && found == nullptr; it = it->next) {
        GtkWidget* top = GTK_WIDGET(it->data);
        // GTK shows a menu in a pop-up window with the menu as its child. Other pop-ups, such as
        // tooltips, use the same window type, so the child is checked as well.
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

// A menu opened by selecting its item in code has no event that opened it, which GTK complains
// about; a user's click or pointing always has one. So the pointer does it.
bool SelectBarMenu(ui::Window& window, int index) {
    const std::optional<ui::Point> title = BarMenuTitleCentre(window, index);
    if (!title)
        return false;
    // The pointer is moved and the display settled before the press, so GTK knows which title the
    // pointer is over when the button goes down.
    FakePointerMove(int(title->x), int(title->y));
    GtkTestApp::settleDisplay();
    // Pressed and released together: GTK takes a release that comes more than half a second
    // after the press that opened a bar menu for the end of a drag through the menu and closes
    // it, and settling the display between the two can take that long on loaded cores.
    FakeButton(1, true);
    FakeButton(1, false);
    GtkTestApp::settleDisplay();
    return true;
}

bool PointAtMenuItem(ui::Menu& menu, int index) {
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    GtkWidget* item = native != nullptr ? native->itemWidget(index) : nullptr;
    // RootRect gives the item's place, and without one the pointer stays where it is and the
    // result is false.
    const std::optional<GdkRectangle> place =
        item != nullptr ? RootRect(item) : std::optional<GdkRectangle>();
    if (!place)
        return false;
    FakePointerMove(place->x + place->width / 2, place->y + place->height / 2);
    GtkTestApp::settleDisplay();
    return true;
}

// Deactivating the bar also closes the menu opened from it; a window without a native bar is left
// alone.
void DeactivateMenuBar(ui::Window& window) {
    if (GtkWidget* bar = Bar(window))
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
}

bool IsMenuShown(ui::Menu& menu) {
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    return native != nullptr && gtk_widget_get_visible(GTK_WIDGET(native->gtkMenu()));
}

std::vector<std::string> ShownMenuItems(ui::Menu& menu) {
    return ShownItemsWhere(menu, [](GtkWidget*) { return true; });
}

std::vector<std::string> ShownDisabledMenuItems(ui::Menu& menu) {
    return ShownItemsWhere(menu, [](GtkWidget* item) { return !gtk_widget_get_sensitive(item); });
}

std::optional<ui::Point> BarMenuTitleCentre(ui::Window& window, int index) {
    GtkWidget* bar = Bar(window);
    const std::vector<GtkWidget*> items =
        bar != nullptr ? Children(bar) : std::vector<GtkWidget*>{};
    // An index outside the bar's items, negative ones included, gives no title. The range is
    // checked before the index is used.
    const std::optional<GdkRectangle> title =
        index >= 0 && size_t(index) < items.size() ? RootRect(items[size_t(index)]) : std::nullopt;
    if (!title)
        return std::nullopt;
    const GdkPoint origin = ui::ScreenOriginInRoot();
    // Subtracts the screen's origin from the title's place in the root window: a title at x 100,
    // 40 wide, with the origin at 10, gives 110.
    return ui::Point{float(title->x + title->width / 2 - origin.x),
                     float(title->y + title->height / 2 - origin.y)};
}

std::vector<std::string> EntriesOffScreen(ui::Menu& menu) {
    std::vector<std::string> off;
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(menu);
    if (native == nullptr)
        return off;
    GtkWidget* popup = GTK_WIDGET(native->gtkMenu());
    GtkWidget* top = gtk_widget_get_toplevel(popup);
    // A popup that is not mapped has no place on the screen, so its window stays null and all its
    // visible entries are reported.
    GdkWindow* window = gtk_widget_get_mapped(popup) ? gtk_widget_get_window(top) : nullptr;
    GdkRectangle frame{};
    GdkRectangle screen{};
    if (window != nullptr) {
        gdk_window_get_origin(window, &frame.x, &frame.y);
        frame.width = gdk_window_get_width(window);
        frame.height = gdk_window_get_height(window);
        // The popup is measured against the one monitor it is on, so a menu that reaches over to a
        // neighbouring monitor counts as off screen.
        gdk_monitor_get_geometry(
            gdk_display_get_monitor_at_window(gdk_window_get_display(window), window), &screen);
    }
    // When the popup's own frame leaves the monitor, no item is looked up and all the visible ones
    // are reported, even those that could still be seen.
    const bool windowShown = window != nullptr && Inside(frame, screen);
    for (GtkWidget* item : Children(popup)) {
        if (!gtk_widget_get_visible(item))
            continue;
        const std::optional<GdkRectangle> place = windowShown ? RootRect(item) : std::nullopt;
        // An item can also lie outside the popup's frame while the frame itself fits, as when a
        // menu too tall for the screen scrolls.
        if (!place || !Inside(*place, frame))
            off.push_back(LabelOf(item));
    }
    return off;
}

// Returns one line per entry off screen, prefixed with its menu's title, such as "File: Open"; a
// menu that did not open gives "File: not opened". The result is empty when all is in view or
// there is no main menu. The callback runs before each menu is clicked, so the caller can put the
// window in place.
std::vector<std::string> EntriesOffScreenInEachMenu(GtkTestApp& testApp, ui::Window& window,
                                                    const std::function<void()>& before) {
    std::vector<std::string> off;
    ui::Menu* bar = window.mainMenu();
    for (size_t i = 0; bar != nullptr && i < bar->items().size(); ++i) {
        auto* menu = dynamic_cast<ui::Menu*>(bar->items()[i].get());
        // Plain commands and hidden menus are skipped, but they still advance i, which is also the
        // index used to find the title in the native bar.
        if (menu == nullptr || !menu->command()->visible)
            continue;
        const std::string title = menu->command()->text + ": ";
        before();
        const std::optional<ui::Point> at = BarMenuTitleCentre(window, int(i));
        if (at)
            ClickAt(*at);
        // Waits while the program's events run, since the menu opens some time after the click.
        // Without a title point there is no wait, and the menu is reported as not opened.
        const bool opened = at && testApp.runNestedUntil([&] {
            return IsMenuShown(*menu) && window.isWindowActivated();
        });
        GtkTestApp::settleDisplay();
        const std::vector<std::string> entries =
            opened ? EntriesOffScreen(*menu) : std::vector<std::string>{"not opened"};
        for (const std::string& entry : entries)
            off.push_back(title + entry);
        DeactivateMenuBar(window);
        // The next click must not land while this menu is still closing, so its disappearance is
        // awaited.
        testApp.runNestedUntil([&] { return !IsMenuShown(*menu); });
    }
    return off;
}

bool PopupMenuShown() {
    return ShownPopupMenu() != nullptr;
}

// Empty when no pop-up is shown, nothing in it is selected, or the selected item has no label.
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
