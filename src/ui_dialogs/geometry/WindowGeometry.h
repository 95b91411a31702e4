#pragma once

#include "core/graphics/Geometry.h"

#include <optional>
#include <string>

namespace ui {
class Window;
}

// Windows that have a persistence name reopen where the user left them. The settings section
// "Windows" keeps, per name N, "N.x", "N.y", "N.w" and "N.h" (the normal frame, whole window-
// system units) and "N.dpi" (the window's DPI scale when they were written). A size written
// at one scale is rescaled to the same visual size at another, and is at least 50 pixels each
// way. A value that is missing or not a number of the right kind reads as its default. Main
// thread; without an application core nothing is read or written.

// The stored top-left corner, else the default; nothing when neither exists, or when the
// stored corner is (-1, -1).
std::optional<ui::Point> load_window_point(const std::string& name,
                                           std::optional<ui::Point> def = {});
// The stored size (else the default, else 1024 x 768 UI units), rescaled from the stored DPI
// scale to the window's, at least 50 and at most 32767 pixels each way.
ui::Size load_window_size(const ui::Window& window, const std::string& name,
                          std::optional<ui::Size> def = {});

// Moves the window to the stored corner (kept on a screen), or to the default one; a frame that
// would run past the work area of the corner's screen comes back inside it, unless it reaches
// onto another screen. Without a corner, or with a parent when the corner lies on another screen
// than the parent's or on none, it is centred on its parent.
void LoadWindowPos(ui::Window& window, const std::string& name, std::optional<ui::Point> def = {});
// Resizes the window to the stored size, at most the work area of its parent's screen (a
// parentless window's own), then centres it on its parent; a parentless window goes to the next
// cascade position instead.
void LoadWindowSize(ui::Window& window, const std::string& name, std::optional<ui::Size> def = {});
// Both: with a stored corner the window goes there at the stored size, at most the work area of
// the corner's screen (kept on a screen and inside the work area as with LoadWindowPos),
// otherwise it takes the size, bounded as with LoadWindowSize, and is centred on its parent.
void LoadWindowState(ui::Window& window, const std::string& name, std::optional<ui::Size> def = {});
// Writes all five keys for the window's normal frame and its DPI scale now.
void StoreWindowState(const ui::Window& window, const std::string& name);

// The window keeps the name as its persistence key and stores its geometry under it at its
// first close or dismissal (once, however often it is closed afterwards); then the matching
// load function runs. Calling one again only changes the name.
void PersistWindowPos(ui::Window& window, const std::string& name,
                      std::optional<ui::Point> def = {});
void PersistWindowSize(ui::Window& window, const std::string& name,
                       std::optional<ui::Size> def = {});
void PersistWindowState(ui::Window& window, const std::string& name,
                        std::optional<ui::Size> def = {});
