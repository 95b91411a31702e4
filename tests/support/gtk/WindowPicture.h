#pragma once

#include "ui/windows/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Menu;
}

namespace kvtest {

// Shows the window (a dialog is shown without being run), lets it draw until ready() answers
// true (a few seconds at most), reads it back from the display into a PNG file at path and hides
// it again. False, with a line on stderr, when the picture could not be written. The demo tools
// use it to render dialogs for looking at.
bool RenderWindow(
    std::unique_ptr<ui::Window> window, const std::string& path,
    const std::function<bool()>& ready = [] { return true; });

// Lets every shown window draw until ready() answers true (a few seconds at most), then reads
// the whole screen into a PNG file at path, for pictures of more than one window. False, with a
// line on stderr, when the picture could not be written.
bool RenderScreen(
    const std::string& path, const std::function<bool()>& ready = [] { return true; });

// Runs open, which pops the menu up and returns when it closes; once the pop-up shows, the whole
// screen (the pop-up is a window of its own) is read into a PNG file at path and the pop-up is
// closed without a choice. False, with a line on stderr, when no picture was written.
bool RenderPopupMenu(ui::Menu& menu, const std::function<void()>& open, const std::string& path);

} // namespace kvtest
