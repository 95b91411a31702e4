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

// Runs the registered benchmarks in the program's first window (made by makeWindow, a plain
// window without it) once it is shown, with the widgets that create makes laid out side by
// side, then closes it. Settings go to a folder of the benchmark's own, never the user's.
using BenchWidgets = std::function<std::vector<ui::NWidget*>(ui::Window&)>;
using BenchWindowMaker = std::function<ui::Window*()>;
int RunBenchWindow(int argc, char** argv, const char* appId, ui::Size size, BenchWidgets create,
                   BenchWindowMaker makeWindow = {});
