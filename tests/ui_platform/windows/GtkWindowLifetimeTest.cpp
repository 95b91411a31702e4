#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/windows/InputWidget.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>

// Windows that go away while the program waits inside one of their handlers, or inside a modal
// loop, with real native windows; the window manager's close comes through the X server.
namespace {

// Hands a GDK button event of the left button at the client point to the window's drawing area,
// as GTK hands the X server's on.
void SendButton(ui::Window& window, GdkEventType type, ui::Point at) {
    GtkWidget* widget = reinterpret_cast<GtkWidget*>(window.widgetId());
    GdkWindow* area = gtk_widget_get_window(widget);
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(area));
    event->button.time = GDK_CURRENT_TIME;
    event->button.button = 1;
    event->button.x = at.x;
    event->button.y = at.y;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(area));
    gdk_event_set_device(event, gdk_seat_get_pointer(seat));
    gtk_widget_event(widget, event);
    gdk_event_free(event);
}

class GtkWindowLifetimeTest : public testing::Test {
protected:
    void run(std::function<void(ui::Window&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([scenario](ui::Window& main) {
            scenario(main);
            main.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool runNestedUntil(const std::function<bool()>& done) { return testApp.runNestedUntil(done); }
    bool journalHas(const std::string& line) const {
        return std::find(journal->begin(), journal->end(), line) != journal->end();
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Journal journal = kvtest::NewJournal();
};

// Notes the window manager's close requests that reach a window, before its own handling.
struct DeleteSeen {
    explicit DeleteSeen(ui::Window& window)
        : widget(GTK_WIDGET(ui::ToGtkWindow(window.windowId()))) {
        g_signal_connect(widget, "event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                             if (event->type == GDK_DELETE)
                                 static_cast<DeleteSeen*>(self)->seen = true;
                             return FALSE;
                         }),
                         this);
    }
    ~DeleteSeen() { g_signal_handlers_disconnect_by_data(widget, this); }
    DeleteSeen(const DeleteSeen&) = delete;
    DeleteSeen& operator=(const DeleteSeen&) = delete;
    GtkWidget* widget;
    bool seen = false;
};

// The window manager's close that comes while a handler of the window waits (as a command
// waits for the piano) is carried out once the handler has returned: the handler finishes its
// work on the window, then the window closes and goes.
TEST_F(GtkWindowLifetimeTest, AWindowClosedByTheWindowManagerWhileAClickWaitsClosesAfterIt) {
    bool waited = false, closedInWait = true, deletedInWait = true;
    run([&](ui::Window& main) {
        main.showWindow(true);
        auto* window = new kvtest::TestWindow("w", journal);
        window->setAutoDelete();
        window->setClientSize(ui::Size{200, 150});
        auto* widget = new kvtest::InputWidget(*window, "A", journal, {});
        window->setWidget(widget);
        window->showWindow(true);
        window->setWindowPos({100, 100});
        runNestedUntil([&] {
            return window->isWindowActivated() && window->clientSize().width > 0 &&
                   window->windowRect().x == 100;
        });
        kvtest::GtkTestApp::settleDisplay();
        widget->setRect({0, 0, 200, 150});
        const DeleteSeen closeRequest(*window);
        // The release waits as a device wait does, while the window manager's close arrives.
        widget->hook = [&] {
            if (waited || journal->back().rfind("A up", 0) != 0)
                return;
            waited = true;
            kvtest::SendDeleteRequest(kvtest::XidOf(window->windowId()));
            while (!closeRequest.seen && !testApp.timedOut())
                Application::repeatProcessEvents(20, true);
            // The wait goes on for a moment after the request: its polls run posted work.
            Application::repeatProcessEvents(20, true);
            closedInWait = journalHas("w close");
            deletedInWait = journalHas("w deleted");
        };
        SendButton(*window, GDK_BUTTON_PRESS, {40, 30});
        SendButton(*window, GDK_BUTTON_RELEASE, {40, 30});
        runNestedUntil([&] { return journalHas("w deleted"); });
    });
    std::string seen;
    for (const std::string& line : *journal)
        seen += line + "; ";
    EXPECT_TRUE(waited) << seen;
    EXPECT_FALSE(closedInWait) << seen;
    EXPECT_FALSE(deletedInWait);
    EXPECT_TRUE(journalHas("w close")) << seen;
    EXPECT_TRUE(journalHas("w deleted"));
}

TEST_F(GtkWindowLifetimeTest, AModalDialogWhoseNativeWindowIsDestroyedEndsWithCancel) {
    int result = 0;
    bool stackEmpty = false;
    run([&](ui::Window& main) {
        main.showWindow(true);
        ui::Dialog dialog("Lost", main.windowId());
        dialog.setClientSize(ui::Size{120, 60});
        app.post([&dialog] { gtk_widget_destroy(GTK_WIDGET(ui::ToGtkWindow(dialog.windowId()))); });
        result = dialog.doModal();
        stackEmpty = app.activeDialogId() == nullptr;
    });
    EXPECT_EQ(result, ui::ModalCancel);
    EXPECT_TRUE(stackEmpty);
}

} // namespace
