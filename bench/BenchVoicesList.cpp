// KV Librarian's patch list over a Sound Library of 10,000 KV sounds, in the librarian's window
// on the GTK layer (run it on a display, e.g. under xvfb-run): the library shown and its first
// screen drawn, a header sort by name that reorders the group (with the refresh, the modified
// mark and the undo snapshot that end it), one page scrolled. The plain 10,000-row list's cases
// run in the same program, in a window of its own, for comparison.
#include "BenchLists.h"
#include "BenchSounds.h"
#include "BenchWindow.h"

#include "apps/librarian/VorelLib.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/hub/MidiApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
// The GTK list view brings GTK: the list is measured down to its GTK table.
#include "ui_platform/native/GtkListView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSounds = 10000;

VorelLib* g_window = nullptr;
// The plain list's window, the program's second main window.
ui::Window* g_plain = nullptr;

VoicesListView& List() {
    return *g_window->list();
}

GtkTreeView* Table() {
    return GTK_TREE_VIEW(reinterpret_cast<GtkWidget*>(List().viewportHandle()));
}

PatchGroup& Sounds() {
    return dynamic_cast<PatchGroup&>(*g_window->library());
}

void BM_VoicesList_ShowAndFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        List().setLibrary(&Sounds());
        DrawNow(Table());
    }
}
BENCHMARK(BM_VoicesList_ShowAndFirstDraw)->Unit(benchmark::kMillisecond);

// The sounds start in a shuffled order; each pass reverses the direction, so every pass moves.
void BM_VoicesList_SortByName(benchmark::State& state) {
    List().setLibrary(&Sounds());
    int pass = 0;
    for (auto _ : state) {
        List().sortByColumn(0, pass++ % 2 == 0 ? qv::Descending : qv::Ascending);
        DrawNow(Table());
    }
}
BENCHMARK(BM_VoicesList_SortByName)->Unit(benchmark::kMillisecond);

void BM_VoicesList_ScrollOnePage(benchmark::State& state) {
    List().setLibrary(&Sounds());
    DrawNow(Table());
    for (auto _ : state)
        ScrollOnePage(Table());
}
BENCHMARK(BM_VoicesList_ScrollOnePage)->Unit(benchmark::kMillisecond);

// A new Sound Library in the librarian's window, filled with the sounds in a shuffled order,
// and the plain list in a second window.
std::vector<ui::NWidget*> Create(ui::Window& window) {
    g_window = &dynamic_cast<VorelLib&>(window);
    g_window->showView(VorelLib::SoundLibrary);
    for (int i = 0; i < kSounds; ++i)
        MakeBenchSound(*Sounds().addPatchDump(nullptr), (i * 7919) % kSounds);

    auto* plain = new ui::Window();
    // Deleted once closed, as the program's first window is.
    plain->setAutoDelete();
    g_plain = plain;
    plain->setWindowTitle("KV list benchmark");
    plain->setClientSize(ui::Size{640, 480});
    NListCtrl* list = CreatePlainBenchList(*plain);
    plain->setWindowLayout(new ui::HLayout(plain));
    plain->windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
    plain->showWindow(true);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    InstallVorelSysex();
    auto device = std::make_unique<Vorel>();
    device->setLibraryFactory(std::make_shared<Vorel_Libraries>());
    MidiApp hub(std::move(device));
    BenchSetup setup;
    setup.makeWindow = [] { return new VorelLib(); };
    setup.create = &Create;
    // The sorts left the document modified: closing asks nothing. The loop ends with the last
    // main window, so the plain list's window closes too.
    setup.finish = [] {
        g_window->setDocumentModified(false);
        g_plain->closeWindow();
    };
    return RunBenchWindow(argc, argv, "org.kvbench.VoicesList", {640, 480}, std::move(setup));
}
