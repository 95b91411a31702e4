#include "support/gtk/GtkTestApp.h"

#include "ui/app/AppOperations.h"
#include "ui/dialogs/Dialog.h"
#include "ui_platform/GtkPlatform.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <memory>
#include <utility>

namespace kvtest {

namespace {

std::unique_ptr<Application> MakeApplication(const std::string& program) {
    return std::make_unique<Application>(program,
                                         ui::CreateGtkPlatform({"org.kvtest.UiPlatform", false}));
}

// What waits for an answer keeps a test from ending after the watchdog: a GTK dialog runs a loop
// of its own (a file chooser nobody answers) and the application's modal dialogs run theirs
// (a message box nobody answers), which the main loop's end does not end. They are cancelled.
void CancelModals(Application& app) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* it = windows; it != nullptr; it = it->next)
        if (GTK_IS_DIALOG(it->data) && gtk_widget_get_visible(GTK_WIDGET(it->data)))
            gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_CANCEL);
    g_list_free(windows);
    if (auto* dialog = dynamic_cast<ui::Dialog*>(ui::getWindow(app.activeDialogId())))
        dialog->endModal(ui::ModalCancel);
}

} // namespace

GtkTestApp::GtkTestApp(int watchdogMs, std::string program)
    : m_program(std::move(program)), m_app(MakeApplication(m_program)) {
    m_watchdog = g_timeout_add(
        static_cast<guint>(watchdogMs),
        [](gpointer self) -> gboolean {
            auto* test = static_cast<GtkTestApp*>(self);
            test->m_timedOut = true;
            test->m_app->platform().stopLoop();
            // From now on every modal that comes up is cancelled, until the test has unwound.
            test->m_watchdog = g_timeout_add(
                20,
                [](gpointer data) -> gboolean {
                    CancelModals(static_cast<GtkTestApp*>(data)->app());
                    return G_SOURCE_CONTINUE;
                },
                self);
            CancelModals(test->app());
            return G_SOURCE_REMOVE;
        },
        this);
}

GtkTestApp::~GtkTestApp() {
    if (m_watchdog != 0)
        g_source_remove(m_watchdog);
}

void GtkTestApp::restart() {
    m_app.reset();
    m_app = MakeApplication(m_program);
}

bool GtkTestApp::runNestedUntil(const std::function<bool()>& done) {
    AppRunModal([&] { return !done() && !m_timedOut; });
    return done();
}

void GtkTestApp::settleDisplay() {
    gdk_display_sync(gdk_display_get_default());
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool GtkTestApp::runUntilNextFrame(WidgetId__* widget) {
    GtkWidget* view = reinterpret_cast<GtkWidget*>(widget);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(view);
    if (clock == nullptr)
        return false;
    bool drawn = false;
    const gulong handler = g_signal_connect(
        clock, "after-paint",
        G_CALLBACK(+[](GdkFrameClock*, gpointer done) { *static_cast<bool*>(done) = true; }),
        &drawn);
    gtk_widget_queue_draw(view);
    runNestedUntil([&] { return drawn; });
    g_signal_handler_disconnect(clock, handler);
    return drawn;
}

bool GtkTestApp::runUntilLaidOut(WidgetId__* widget, ui::Rect frame) {
    GtkWidget* view = reinterpret_cast<GtkWidget*>(widget);
    const bool placed = runNestedUntil([&] {
        GtkAllocation at;
        gtk_widget_get_allocation(view, &at);
        return at.x == int(frame.x) && at.y == int(frame.y) && at.width == int(frame.width) &&
               at.height == int(frame.height);
    });
    const bool drawn = placed && runUntilNextFrame(widget);
    settleDisplay();
    return drawn;
}

void GtkTestApp::drainQueue() {
    // Shared: once the watchdog has fired the wait returns before the marker runs, and a later
    // loop (a window's close) still runs it.
    auto reached = std::make_shared<bool>(false);
    m_app->post([reached] { *reached = true; });
    runNestedUntil([reached] { return *reached; });
}

} // namespace kvtest
