/*
 * Runs Google Benchmark inside a live GTK application, so that the cases draw into a real window.
 * RunBenchWindow() hands the application a delegate whose createWindow() posts run(); run() fills
 * the window, lets it settle, runs the registered benchmarks and closes it. DrawNow() and
 * ScrollOnePage() are the helpers the cases call to make the drawing fall inside the measured
 * time.
 */
#include "BenchWindow.h"

#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/NWidget.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkPlatform.h"

#include <benchmark/benchmark.h>
// The GTK list view brings GTK: these helpers drive the GTK layer itself.
#include "ui_platform/native/GtkListView.h"

#include <cstdlib>
#include <memory>
#include <utility>

void DrawNow(GtkTreeView* tree) {
    GtkWidget* widget = GTK_WIDGET(tree);
    gtk_widget_queue_draw(widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (GdkWindow* window = gtk_widget_get_window(widget))
        gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

void ScrollOnePage(GtkTreeView* tree) {
    GtkAdjustment* adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree));
    const double page = gtk_adjustment_get_page_size(adjustment);
    double next = gtk_adjustment_get_value(adjustment) + page;
    // A step that would pass the end goes back to the top instead of stopping at a partial page.
    // With an upper bound of 1000 and a page of 300 the positions are 300, 600, then 0, since 900
    // + 300 exceeds 1000.
    if (next + page > gtk_adjustment_get_upper(adjustment))
        next = 0;
    gtk_adjustment_set_value(adjustment, next);
    DrawNow(tree);
}

namespace {

class BenchDelegate : public ApplicationDelegate {
public:
    BenchDelegate(ui::Size size, BenchSetup setup) : m_size(size), m_setup(std::move(setup)) {}

    ui::Window* createWindow() override {
        ui::Window* window = m_setup.makeWindow ? m_setup.makeWindow() : new ui::Window();
        window->setWindowTitle("KV benchmark");
        window->setClientSize(m_size);
        // Posted, not called, so that the benchmarks start from the event loop after the window
        // has been returned to the application.
        Application::instance()->post([this, window] { run(*window); });
        return window;
    }

private:
    void run(ui::Window& window) {
        const std::vector<ui::NWidget*> widgets = m_setup.create(window);
        if (!widgets.empty()) {
            window.setWindowLayout(new ui::HLayout(&window));
            for (ui::NWidget* widget : widgets)
                window.windowLayout()->addExpanded(new ui::NItem(widget), ui::Stretch(1));
        }
        window.showWindow(true);
        Application::repeatProcessEvents(200, true);
        window.updateLayout();
        Application::repeatProcessEvents(100, true);
        // This blocks the event loop until the last case ends, so a case that wants its drawing
        // done has to process the events itself, as DrawNow() does.
        benchmark::RunSpecifiedBenchmarks();
        if (m_setup.finish)
            m_setup.finish();
        window.closeWindow();
    }

    ui::Size m_size;
    BenchSetup m_setup;
};

} // namespace

int RunBenchWindow(int argc, char** argv, const char* appId, ui::Size size, BenchSetup setup) {
    benchmark::Initialize(&argc, argv);
    char folder[] = "/tmp/kv-bench-XXXXXX";
    // mkdtemp() writes the final name over the X's, which is why the folder is a writable array.
    // The variable is set before the Application is built, so that settings read from there on
    // come from the new folder.
    if (mkdtemp(folder) != nullptr)
        setenv("XDG_CONFIG_HOME", folder, 1);
    Application app("KV Librarian", ui::CreateGtkPlatform({appId, false}));
    app.setDelegate(std::make_unique<BenchDelegate>(size, std::move(setup)));
    app.exec();
    benchmark::Shutdown();
    return 0;
}
