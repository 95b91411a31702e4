#pragma once

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioSteps.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/services/Screens.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
#include "ui_platform/services/GtkServices.h"

#include <gtk/gtk.h>
#include <string>

namespace kvtest {

// The GTK table of a list.
inline GtkTreeView* TableOf(const NListView& list) {
    return reinterpret_cast<GtkTreeView*>(list.viewportHandle());
}

// One column "Name" with the rows "item 0", "item 1" and so on.
inline void FillList(NListCtrl& list, int rows) {
    list.addColumn("Name", 120, false);
    for (int i = 0; i < rows; ++i)
        list.appendItem("item " + std::to_string(i));
    list.updateContents(true, true);
}

// Makes the list the window's whole client area and shows the window with its frame at the
// point; returns once the window is there and GTK has laid the table out, and the display has
// settled.
inline void ShowListWindow(GtkTestApp& testApp, ui::Window& window, NListView& list, ui::Point at) {
    window.setWindowLayout(new ui::VLayout(&window));
    window.windowLayout()->addExpanded(new ui::NItem(&list), ui::Stretch(1));
    window.showWindow(true);
    window.setWindowPos(at);
    RunUntil(testApp, [&] {
        return window.clientSize().width > 0 && window.windowRect().x == at.x &&
               window.windowRect().y == at.y;
    });
    window.updateLayout();
    list.setRect({0, 0, window.clientSize().width, window.clientSize().height});
    GtkWidget* table = GTK_WIDGET(TableOf(list));
    RunUntil(testApp, [&] {
        return gtk_widget_get_mapped(table) && list.itemRect(0, 0).height > 0 &&
               gtk_widget_get_allocated_height(table) >= int(list.rect().height) - 1;
    });
    GtkTestApp::settleDisplay();
}

// GDK's double-click time made long for the guard's life, then set back to the desktop's, so
// that a slow machine cannot split a double click into two single clicks.
class LongDoubleClickTime {
public:
    LongDoubleClickTime() { gdk_display_set_double_click_time(gdk_display_get_default(), 60000); }
    ~LongDoubleClickTime() {
        gint desktop = 400;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &desktop, nullptr);
        gdk_display_set_double_click_time(gdk_display_get_default(), guint(desktop));
    }
    LongDoubleClickTime(const LongDoubleClickTime&) = delete;
    LongDoubleClickTime& operator=(const LongDoubleClickTime&) = delete;
};

// A point of a cell in root-window coordinates, where XTest puts the pointer: dy from the
// cell's top (its middle when negative), in the middle of its width.
inline ui::Point RootPointOfCell(const NListView& list, int row, int column, float dy = -1) {
    const ui::Rect cell = ToScreen(list.viewportHandle(), list.itemRect(row, column));
    const GdkPoint origin = ui::ScreenOriginInRoot();
    return {float(origin.x) + cell.x + cell.width / 2,
            float(origin.y) + cell.y + (dy < 0 ? cell.height / 2 : dy)};
}

} // namespace kvtest
