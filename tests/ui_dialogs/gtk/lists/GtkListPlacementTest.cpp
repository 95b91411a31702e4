/*
 * Checks where GTK really puts a list's table on the screen against what the toolkit reports, and
 * how the list's frame responds to its header's height. The fixture builds the list inside a
 * running application, waits until GTK has laid the table out, and only then hands control to the
 * test's scenario. Expected positions are read straight from GDK, so the toolkit's own conversions
 * are not checked against themselves. The list pointer is set during that run, so scenarios use it
 * only from inside the callback.
 */
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/services/Screens.h"
#include "ui/services/SystemDiagnostics.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
#include "ui_platform/native/GtkListView.h"
#include "ui_platform/services/GtkServices.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>

namespace {

class PlacedList : public NListCtrl {
public:
    using NListCtrl::NListCtrl;
    // The cast to a reference throws std::bad_cast if the table is of another kind, so a wrong
    // backend shows at once.
    ui::GtkListView& gtk() { return dynamic_cast<ui::GtkListView&>(table()); }
};

// A shown window whose layout is one list of 50 rows in two columns.
class GtkListPlacementTest : public testing::Test {
protected:
    void run(const std::function<void(ui::Window&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            list = new PlacedList(window);
            list->addColumn("Name", 120, false);
            list->addColumn("Size", 60, false);
            for (int i = 0; i < 50; ++i)
                list->appendItem("item " + std::to_string(i));
            list->updateContents(true, true);
            window.setWindowLayout(new ui::VLayout(&window));
            window.windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            window.updateLayout();
            // Set after the layout pass, because the layout stretches the list over the window and
            // this test needs a known frame away from the corner.
            list->setRect({10, 20, 300, 200});
            GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
            // GTK allocates sizes later than the call that asks for them; one pixel of the 200 is
            // allowed for.
            waitFor([&] { return gtk_widget_get_allocated_height(tree) >= 199; });
            kvtest::GtkTestApp::settleDisplay();
            scenario(window);
            // A fatal assertion returns from the scenario alone, so the window is still closed
            // after it.
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    // Runs the event loop until the condition holds or the test times out; the final check makes a
    // timeout return false.
    bool waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // Where GDK has the table's top-left corner, in toolkit screen coordinates.
    ui::Point tableCorner() {
        GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(tree), &x, &y);
        // Without a window of its own the table reports its parent window's origin, so its offset
        // in there is added.
        if (!gtk_widget_get_has_window(tree)) {
            GtkAllocation allocation;
            gtk_widget_get_allocation(tree, &allocation);
            x += allocation.x;
            y += allocation.y;
        }
        // With a table at root x 110 and an origin at 100, the result is 10.
        const GdkPoint origin = ui::ScreenOriginInRoot();
        return {float(x - origin.x), float(y - origin.y)};
    }

    kvtest::GtkTestApp testApp;
    // Bound from testApp, which must therefore stay declared before it.
    Application& app = testApp.app();
    PlacedList* list = nullptr;
};

TEST_F(GtkListPlacementTest, ACellOfTheTableConvertsToWhereItIsOnTheScreen) {
    run([&](ui::Window& window) {
        WidgetId__* table = list->viewportHandle();
        EXPECT_EQ(table, reinterpret_cast<WidgetId__*>(list->gtk().treeView()));
        const ui::Point corner = tableCorner();
        const ui::Rect cell = list->itemRect(3, 1);
        EXPECT_EQ(ToScreen(table, cell),
                  (ui::Rect{corner.x + cell.x, corner.y + cell.y, cell.width, cell.height}));
        EXPECT_EQ(FromScreen(table, ToScreen(table, cell)), cell);
        // The table sits at its frame in the window's client area.
        EXPECT_EQ(ToScreen(table, ui::Point{0, 0}), window.toScreen(ui::Point{10, 20}));
        const std::string described = TestNativeView(table);
        // The scroll bar beside the table takes part of the frame's width.
        EXPECT_EQ(described.find("GtkTreeView (10, 20, "), 0u) << described;
        EXPECT_NE(described.find(", 200) in its window"), std::string::npos) << described;
        EXPECT_NE(described.find("shown"), std::string::npos) << described;
    });
}

TEST_F(GtkListPlacementTest, TheHeaderKeepsItsHeightAndALowerRectangleTakesIt) {
    run([&](ui::Window&) {
        const int header = list->gtk().wantedHeaderHeight();
        EXPECT_GT(header, 0);
        // The first row starts below the header GTK laid out.
        EXPECT_EQ(list->itemRect(0, 0).y, float(header));
        // With a header of 24 this asks for 19: the list then reports the full 24 and a width of
        // 0.
        list->setRect({10, 20, 300, float(header) - 5});
        EXPECT_EQ(list->rect(), (ui::Rect{10, 20, 0, float(header)}));
        // A large enough frame brings the full width back.
        list->setRect({10, 20, 300, 200});
        EXPECT_EQ(list->rect(), (ui::Rect{10, 20, 300, 200}));
        // With the header hidden there is no least height, so 5 is kept as given.
        list->hideHeader();
        list->setRect({10, 20, 300, 5});
        EXPECT_EQ(list->rect(), (ui::Rect{10, 20, 300, 5}));
    });
}

} // namespace
