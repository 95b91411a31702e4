#pragma once

#include "ui/platform/WindowId.h"

#include <string>

// Shows the picture file in a floating window of its own with the title, scaled to fit and
// centred, and returns at once; the window deletes itself when closed. Every such window keeps
// its place and size under the key "image" (800 by 600 UI units the first time). A file that
// cannot be read shows an empty window. A null parent stands for the current main window.
// Main thread only.
void ShowImageDlg(const std::string& path, const std::string& title, WindowId__* parent = nullptr);
