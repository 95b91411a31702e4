#include "editor/controls/edit/MidiEdit.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The open pop-up menu's item at index, in screen coordinates: its centre; none while no menu
// is mapped or it has fewer items.
std::optional<ui::Point> OpenMenuItemCentre(int index) {
    std::optional<ui::Point> centre;
    GList* windows = gtk_window_list_toplevels();
    for (GList* it = windows; it != nullptr; it = it->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(it->data));
        if (!gtk_widget_get_mapped(GTK_WIDGET(it->data)) || child == nullptr || !GTK_IS_MENU(child))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(child));
        if (GList* item = g_list_nth(items, guint(index));
            item != nullptr && gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
            GtkAllocation box;
            gtk_widget_get_allocation(GTK_WIDGET(item->data), &box);
            int x = 0, y = 0;
            gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(item->data)), &x, &y);
            centre = ui::Point{float(x + box.x + box.width / 2), float(y + box.y + box.height / 2)};
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return centre;
}

// A combo clicked with the real pointer through the X server's test extension pops up its
// menu of values; a click on the third entry sets that value.
TEST(GtkEditComboTest, ARealClickOnAMenuEntrySetsTheCombo) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    int chosen = -1;
    bool clicked = false;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        EditInfo info;
        info.title = "Mode";
        info.combo = true;
        auto* edit = new MidiEdit(window, nullptr, info);
        edit->setItemList({"Soft", "Rock", "Bright", "Dark"});
        edit->setValue(0);
        window.setWidget(edit);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        edit->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        kvtest::GtkTestApp::settleDisplay();
        // Once the menu shows, its third entry is clicked; the menu runs its own loop inside
        // the press, so the click waits for it from the queue.
        std::function<void()> clickEntry = [&] {
            if (testApp.timedOut())
                return;
            const std::optional<ui::Point> at = OpenMenuItemCentre(2);
            if (!at) {
                app.shot(20, clickEntry);
                return;
            }
            kvtest::FakePointerMove(int(at->x), int(at->y));
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakeButton(1, true);
            kvtest::FakeButton(1, false);
            clicked = true;
        };
        app.shot(20, clickEntry);
        const ui::Point press = window.toScreen(ui::Point{10, 10});
        kvtest::FakePointerMove(int(press.x), int(press.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] { return edit->value() == 2; });
        chosen = edit->value();
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(clicked);
    EXPECT_EQ(chosen, 2);
}

} // namespace
