// A 10,000-row list on the GTK layer (run it on a display, e.g. under xvfb-run): filled and
// drawn, sorted by a text and by a number column, scrolled one page at a time.
#include "core/text/Format.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
#include "ui_platform/GtkPlatform.h"
// The GTK list view (and through it GTK): this benchmark measures the GTK layer itself.
#include "ui_platform/native/GtkListView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kRows = 10000;

class BenchList : public NListCtrl {
public:
    using NListCtrl::NListCtrl;
    GtkTreeView* tree() { return dynamic_cast<ui::GtkListView&>(table()).treeView(); }
};

BenchList* g_list = nullptr;

// Everything pending on the display, the list's paint included, done now.
void DrawNow() {
    GtkWidget* tree = GTK_WIDGET(g_list->tree());
    gtk_widget_queue_draw(tree);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (GdkWindow* window = gtk_widget_get_window(tree))
        gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

// Sound names in a shuffled order, with a size that does not follow the name.
void Fill() {
    g_list->clearRows(false);
    for (int i = 0; i < kRows; ++i) {
        const int n = (i * 7919) % kRows;
        const int row = g_list->appendItem(qv::sprintf("Grand Piano %d", n));
        g_list->setItemText(row, 1, std::to_string((n * 31) % 977));
        g_list->setItemValue(row, 1, (n * 31) % 977);
        g_list->setItemText(row, 2, n % 2 ? "Piano" : "Strings");
    }
    g_list->updateContents(true, true);
}

void BM_FillAndFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        Fill();
        DrawNow();
    }
}
BENCHMARK(BM_FillAndFirstDraw)->Unit(benchmark::kMillisecond);

void SortBy(benchmark::State& state, int column) {
    Fill();
    int i = 0;
    for (auto _ : state) {
        g_list->sortByColumn(column, i++ % 2 == 0 ? qv::Ascending : qv::Descending);
        DrawNow();
    }
}

void BM_SortByTextColumn(benchmark::State& state) {
    SortBy(state, 0);
}
BENCHMARK(BM_SortByTextColumn)->Unit(benchmark::kMillisecond);

void BM_SortByNumberColumn(benchmark::State& state) {
    SortBy(state, 1);
}
BENCHMARK(BM_SortByNumberColumn)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State& state) {
    Fill();
    DrawNow();
    GtkAdjustment* adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(g_list->tree()));
    for (auto _ : state) {
        const double page = gtk_adjustment_get_page_size(adjustment);
        double next = gtk_adjustment_get_value(adjustment) + page;
        if (next + page > gtk_adjustment_get_upper(adjustment))
            next = 0;
        gtk_adjustment_set_value(adjustment, next);
        DrawNow();
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

// Runs the benchmarks in the program's first window once it is shown, then closes it.
class BenchDelegate : public ApplicationDelegate {
public:
    ui::Window* createWindow() override {
        auto* window = new ui::Window();
        window->setWindowTitle("KV list benchmark");
        window->setClientSize(ui::Size{640, 480});
        Application::instance()->post([window] { run(*window); });
        return window;
    }

private:
    static void run(ui::Window& window) {
        g_list = new BenchList(window);
        g_list->addColumn("Name", 200, false);
        g_list->addColumn("Size", 60, false);
        g_list->addColumn("Kind", 0, false);
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addExpanded(new ui::NItem(g_list), ui::Stretch(1));
        window.showWindow(true);
        Application::repeatProcessEvents(200, true);
        window.updateLayout();
        g_list->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        Application::repeatProcessEvents(100, true);
        benchmark::RunSpecifiedBenchmarks();
        window.closeWindow();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Settings of the benchmark's own, never the user's.
    char folder[] = "/tmp/kv-bench-lists-XXXXXX";
    if (mkdtemp(folder) != nullptr)
        setenv("XDG_CONFIG_HOME", folder, 1);
    Application app("KV Librarian", ui::CreateGtkPlatform({"org.kvbench.Lists", false}));
    app.setDelegate(std::make_unique<BenchDelegate>());
    app.exec();
    benchmark::Shutdown();
    return 0;
}
