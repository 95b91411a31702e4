#pragma once

#include "ui/windows/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace kvtest {

// Shows the window (a dialog is shown without being run), lets it draw until ready() answers
// true (a few seconds at most), reads it back from the display into a PNG file at path and hides
// it again. False, with a line on stderr, when the picture could not be written. The demo tools
// use it to render dialogs for looking at.
bool RenderWindow(
    std::unique_ptr<ui::Window> window, const std::string& path,
    const std::function<bool()>& ready = [] { return true; });

} // namespace kvtest
