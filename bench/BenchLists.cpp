// A 10,000-row list on the GTK layer: filled and drawn, sorted by a text and by a number column,
// scrolled one page at a time. The cases run in any benchmark program that creates the list.
#include "BenchLists.h"
#include "BenchWindow.h"

#include "core/text/Format.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
// The GTK list view (and through it GTK): this benchmark measures the GTK layer itself.
#include "ui_platform/native/GtkListView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 10000;

class BenchList : public NListCtrl {
public:
    using NListCtrl::NListCtrl;
    GtkTreeView* tree() { return dynamic_cast<ui::GtkListView&>(table()).treeView(); }
};

BenchList* g_list = nullptr;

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
        DrawNow(g_list->tree());
    }
}
BENCHMARK(BM_FillAndFirstDraw)->Unit(benchmark::kMillisecond);

void SortBy(benchmark::State& state, int column) {
    Fill();
    int i = 0;
    for (auto _ : state) {
        g_list->sortByColumn(column, i++ % 2 == 0 ? qv::Ascending : qv::Descending);
        DrawNow(g_list->tree());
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
    DrawNow(g_list->tree());
    for (auto _ : state)
        ScrollOnePage(g_list->tree());
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

} // namespace

NListCtrl* CreatePlainBenchList(ui::Window& window) {
    g_list = new BenchList(window);
    g_list->addColumn("Name", 200, false);
    g_list->addColumn("Size", 60, false);
    g_list->addColumn("Kind", 0, false);
    return g_list;
}
