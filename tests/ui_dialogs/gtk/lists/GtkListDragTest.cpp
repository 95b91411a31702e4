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

// Signal handlers on a widget, held alive and disconnected with the watch.
class WidgetWatch {
public:
    explicit WidgetWatch(GtkWidget* widget) : m_widget(widget) { g_object_ref(widget); }
    ~WidgetWatch() {
        g_signal_handlers_disconnect_by_data(m_widget, this);
        g_object_unref(m_widget);
    }
    WidgetWatch(const WidgetWatch&) = delete;
    WidgetWatch& operator=(const WidgetWatch&) = delete;

private:
    GtkWidget* m_widget;
};

// What GTK tells of one drag: the source's context once it began, and its end.
struct DragWatch : WidgetWatch {
    explicit DragWatch(GtkWidget* source) : WidgetWatch(source) {
        g_signal_connect(source, "drag-begin",
                         G_CALLBACK(+[](GtkWidget*, GdkDragContext* begun, gpointer self) {
                             static_cast<DragWatch*>(self)->context = begun;
                         }),
                         this);
        g_signal_connect(source, "drag-end",
                         G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer self) {
                             static_cast<DragWatch*>(self)->ended = true;
                         }),
                         this);
    }
    GdkDragContext* context = nullptr;
    bool ended = false;
};

// The answers a table gives to the positions of drags over it. The table's own handler ends
// the signal's emission, so the positions are counted by a hook at its start, and the answer is
// read from the table's side of the drag once the emission is over.
class TargetWatch {
public:
    explicit TargetWatch(GtkWidget* target)
        : m_target(target), m_signal(g_signal_lookup("drag-motion", GTK_TYPE_WIDGET)) {
        m_hook = g_signal_add_emission_hook(m_signal, 0, onMotion, this, nullptr);
    }
    ~TargetWatch() {
        g_signal_remove_emission_hook(m_signal, m_hook);
        if (m_context != nullptr)
            g_object_unref(m_context);
    }
    TargetWatch(const TargetWatch&) = delete;
    TargetWatch& operator=(const TargetWatch&) = delete;

    int positions() const { return m_positions; }
    GdkDragAction action() const {
        return m_context != nullptr ? gdk_drag_context_get_selected_action(m_context)
                                    : GdkDragAction(0);
    }

private:
    static gboolean onMotion(GSignalInvocationHint*, guint count, const GValue* values,
                             gpointer self) {
        auto* watch = static_cast<TargetWatch*>(self);
        if (count < 2 || g_value_get_object(&values[0]) != watch->m_target)
            return TRUE;
        ++watch->m_positions;
        auto* context = GDK_DRAG_CONTEXT(g_value_get_object(&values[1]));
        if (context != watch->m_context) {
            g_object_ref(context);
            if (watch->m_context != nullptr)
                g_object_unref(watch->m_context);
            watch->m_context = context;
        }
        return TRUE;
    }

    GtkWidget* m_target;
    guint m_signal;
    gulong m_hook = 0;
    GdkDragContext* m_context = nullptr;
    int m_positions = 0;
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
    // Presses the left button at the point and moves on past GTK's drag threshold; true once
    // the drag has begun.
    bool startDrag(ui::Point from, const DragWatch& drag) {
        kvtest::FakePointerMove(int(from.x), int(from.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        kvtest::FakePointerMove(int(from.x) + 20, int(from.y));
        return waitFor([&] { return drag.context != nullptr; });
    }
    // Moves the dragging pointer to the point over the target; true once the target's table
    // has answered there and its answer has come back to the source.
    bool dragOver(ui::Point to, const TargetWatch& target, const DragWatch& drag) {
        kvtest::FakePointerMove(int(to.x), int(to.y));
        return waitFor([&] {
            return target.positions() > 0 &&
                   gdk_drag_context_get_selected_action(drag.context) == target.action();
        });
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
        DragWatch drag(GTK_WIDGET(kvtest::TableOf(*first)));
        TargetWatch target(GTK_WIDGET(kvtest::TableOf(*second)));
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
        DragWatch drag(source);
        TargetWatch target(GTK_WIDGET(kvtest::TableOf(*second)));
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
