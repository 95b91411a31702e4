#pragma once

class NListCtrl;
namespace ui {
class Window;
}

// The plain 10,000-row list the list benchmarks measure, created in the window (which owns it);
// its cases run once it exists and has its size.
NListCtrl* CreatePlainBenchList(ui::Window& window);
