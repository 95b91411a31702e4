#include "ListDrags.h"
#include "ListWindows.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <utility>
#include <vector>

// Rows dragged between lists of two windows of the program, with real X input: GTK's drag and
// drop runs between the windows even inside one program.
namespace {

using Lines = std::vector<std::string>;

// A list of 20 rows that takes drops and journals them; a copy names the list it came from.
class DropList : public NListCtrl {
public:
    DropList(ui::Window& window, std::string name) : NListCtrl(window), m_name(std::move(name)) {
        kvtest::FillList(*this, 20);
        setSelectionMode(2);
        setDragDropEnabled(true);
    }
    void onDropCopy(int row, NListView* source) override {
        auto* from = dynamic_cast<DropList*>(source);
        journal.push_back("copy to " + std::to_string(row) + " from " +
                          (from != nullptr ? from->m_name : "elsewhere"));
    }
    void onDropMove(int row) override { journal.push_back("move to " + std::to_string(row)); }
    Lines journal;

private:
    std::string m_name;
};

class GtkListDragTest : public testing::Test {
protected:
    // Runs the scenario with the list "first" filling the main window and the list "second"
    // filling another window beside it.
    void run(const std::function<void()>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            first = new DropList(window, "first");
            kvtest::ShowListWindow(testApp, window, *first, {0, 0});
            auto* other = new ui::Window();
            other->setAutoDelete();
            other->setWindowTitle("KV test second");
            other->setClientSize(ui::Size{320, 200});
            second = new DropList(*other, "second");
            kvtest::ShowListWindow(testApp, *other, *second, {400, 0});
            scenario();
            // A scenario that failed during a drag leaves no button held for the next test.
            if (HasFailure())
                kvtest::FakeButton(1, false);
            other->closeWindow();
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    bool startDrag(ui::Point from, const kvtest::DragWatch& drag) {
        return kvtest::StartDrag(testApp, from, drag);
    }
    bool dragOver(ui::Point to, const kvtest::TargetWatch& target, const kvtest::DragWatch& drag) {
        return kvtest::DragOver(testApp, to, target, drag);
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    DropList* first = nullptr;
    DropList* second = nullptr;
};

TEST_F(GtkListDragTest, RowsDroppedOnAListInAnotherWindowReachItWithTheirSourceList) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&] {
        first->setCurSel(2, {});
        kvtest::DragWatch drag(GTK_WIDGET(kvtest::TableOf(*first)));
        kvtest::TargetWatch target(GTK_WIDGET(kvtest::TableOf(*second)));
        ASSERT_TRUE(startDrag(kvtest::RootPointOfCell(*first, 2, 0), drag));
        ASSERT_TRUE(dragOver(kvtest::RootPointOfCell(*second, 5, 0, 2), target, drag));
        EXPECT_EQ(target.action(), GDK_ACTION_COPY);
        kvtest::FakeButton(1, false);
        ASSERT_TRUE(waitFor([&] { return !second->journal.empty() && drag.ended; }));
        EXPECT_EQ(second->journal, Lines{"copy to 5 from first"});
        EXPECT_EQ(first->journal, Lines{});
    });
}

// A drag that offers the rows target but did not start in a list of the program, as one from
// another program, has no source list: the list refuses it.
TEST_F(GtkListDragTest, ADragOfRowsFromNoListOfTheProgramIsRefused) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&] {
        GtkWidget* outside = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(outside), 120, 60);
        gtk_window_move(GTK_WINDOW(outside), 0, 400);
        GtkWidget* source = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(outside), source);
        const GtkTargetEntry rows[] = {
            {const_cast<gchar*>("application/x-kv-list-rows"), 0, 1},
        };
        gtk_drag_source_set(source, GDK_BUTTON1_MASK, rows, 1,
                            GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
        gtk_widget_show_all(outside);
        ASSERT_TRUE(waitFor([&] {
            return gtk_widget_get_mapped(source) && gtk_widget_get_allocated_width(source) > 1;
        }));
        kvtest::GtkTestApp::settleDisplay();
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(outside), &x, &y);
        kvtest::DragWatch drag(source);
        kvtest::TargetWatch target(GTK_WIDGET(kvtest::TableOf(*second)));
        ASSERT_TRUE(startDrag({float(x + 30), float(y + 30)}, drag));
        ASSERT_TRUE(dragOver(kvtest::RootPointOfCell(*second, 5, 0, 2), target, drag));
        EXPECT_EQ(target.action(), GdkDragAction(0));
        kvtest::FakeButton(1, false);
        ASSERT_TRUE(waitFor([&] { return drag.ended; }));
        testApp.drainQueue();
        EXPECT_EQ(second->journal, Lines{});
        gtk_widget_destroy(outside);
    });
}

} // namespace
