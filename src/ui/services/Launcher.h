#pragma once

#include <functional>
#include <string>

// Opens a web or mail address, a file or a folder with the desktop's default application
// (xdg-open), started through the platform's launcher with an argument vector, so the target
// is one argument whatever characters it holds. Returns at once, without waiting for xdg-open;
// false when xdg-open could not be started. When xdg-open later ends with a failure (it found
// no program for the target, or that program failed), failed runs on the main thread, if given,
// the application's services still live and it takes reports of its own then (no quit under
// way, a main window left: AppTakesOwnReports). Main thread; without an Application nothing
// happens (and the answer is true).
bool OpenWithSystem(const std::string& target, std::function<void()> failed = {});
