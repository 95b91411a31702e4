#pragma once

#include "core/graphics/Geometry.h"

#include <functional>
#include <vector>

typedef struct _GtkTreeView GtkTreeView;

namespace ui {
class NWidget;
class Window;
} // namespace ui

// Everything pending on the display, the tree view's paint included, done now.
void DrawNow(GtkTreeView* tree);
// Scrolls the tree view down one page (back to the top at the end) and draws it.
void ScrollOnePage(GtkTreeView* tree);

// How a benchmark program sets up its window: the window (a plain one without makeWindow), the
// widgets laid out side by side in it (none: the window keeps its own layout), and what is done
// after the benchmarks, before the window closes.
struct BenchSetup {
    std::function<ui::Window*()> makeWindow;
    std::function<std::vector<ui::NWidget*>(ui::Window&)> create;
    std::function<void()> finish;
};

// Runs the registered benchmarks in the program's first window once it is shown, then closes
// it. Settings go to a folder of the benchmark's own, never the user's.
int RunBenchWindow(int argc, char** argv, const char* appId, ui::Size size, BenchSetup setup);
