// The plain 10,000-row list benchmark on the GTK layer (run it on a display, e.g. under
// xvfb-run).
#include "BenchLists.h"
#include "BenchWindow.h"

#include "ui_dialogs/lists/NListCtrl.h"

int main(int argc, char** argv) {
    BenchSetup setup;
    setup.create = [](ui::Window& window) {
        return std::vector<ui::NWidget*>{CreatePlainBenchList(window)};
    };
    return RunBenchWindow(argc, argv, "org.kvbench.Lists", {640, 480}, std::move(setup));
}
