/*
 * Pops up a parameter's value menu twice, once choosing an entry and once dismissing it, and
 * checks the returned values and the labels shown. The menu call returns only when the menu is
 * closed, so the choice is posted to the application's queue beforehand and runs while the menu is
 * open.
 */
#include "editor/controls/menus/ParamMenu.h"

#include "midi/banks/DeviceTable.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_platform/menus/GtkMenuItems.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The menu that is open now: the GtkMenu inside a mapped pop-up window; null when none is.
GtkMenu* OpenMenu() {
    GtkMenu* open = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* it = windows; it != nullptr; it = it->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(it->data));
        // A closed menu's window can still be among the toplevels, so only a mapped one counts.
        if (gtk_widget_get_mapped(GTK_WIDGET(it->data)) && child && GTK_IS_MENU(child))
            open = GTK_MENU(child);
    }
    g_list_free(windows);
    return open;
}

// Once the menu is open: its item labels, and the item with the label chosen (or the menu
// dismissed when there is none).
void ChooseWhenOpen(Application& app, const std::string& label, Lines& shown) {
    // The label is copied for the later run, but shown is held by reference and must outlive the
    // posted function.
    app.post([label, &shown] {
        GtkMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        GtkWidget* chosen = nullptr;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* it = items; it != nullptr; it = it->next) {
            shown.push_back(ui::ItemLabel(GTK_WIDGET(it->data)));
            if (shown.back() == label)
                chosen = GTK_WIDGET(it->data);
        }
        // Frees the list alone; the items belong to the menu, so chosen stays valid.
        g_list_free(items);
        if (chosen)
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), chosen, TRUE);
        else
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
    });
}

class Table : public DeviceTable {
public:
    Table() : DeviceTable(nullptr, "-|-") {
        // Starts from an empty table, so that the entries have the indexes 0 to 2.
        clear();
        emplace_back(5, "Soft", "");
        emplace_back(6, "Rock & Roll", "");
        // The third entry has a group, so the top level of the menu lists "Group" in place of
        // "Bright".
        emplace_back(7, "Bright", "Group");
    }
};

TEST(GtkParamMenuTest, APoppedUpValueMenuGivesTheChosenValueAndMinusOneWhenDismissed) {
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    Table table;
    ParamInfo info;
    info.items = &table;
    info.max = 2;
    Lines shown;
    int chosen = 0;
    int dismissed = 0;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        testApp.runNestedUntil([&] { return window.isWindowActivated(); });
        const ui::Point at = window.toScreen(ui::Point{40, 40});
        ChooseWhenOpen(app, "Rock & Roll", shown);
        chosen = ParamMenu::getValue(window, at, info, 0);
        // No item has an empty label, so this opening ends in the dismissal.
        ChooseWhenOpen(app, "", shown);
        dismissed = ParamMenu::getValue(window, at, info, 0);
        window.closeWindow();
    }));
    app.exec();
    ASSERT_FALSE(testApp.timedOut());
    // The result is the entry's index in the table, not the 6 it was built with.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dismissed, -1);
    // Both openings append to the same list, hence the three labels twice.
    EXPECT_EQ(shown, (Lines{"Soft", "Rock & Roll", "Group", "Soft", "Rock & Roll", "Group"}));
}

} // namespace
