#pragma once

#include "ui/platform/Platform.h"

#include <memory>
#include <string>

namespace ui {

// How a program's GTK platform registers itself. A unique application hands the documents of a
// second launch to the first through the session bus (without a session bus every launch runs
// on its own); tests use a non-unique one or an id of their own.
struct GtkPlatformOptions {
    // A valid GApplication id, e.g. "com.edrintalvo.KVLibrarian".
    std::string applicationId;
    bool unique = true;
};

// The GTK 3 platform (X11 first, Wayland where X11 is missing).
std::unique_ptr<Platform> CreateGtkPlatform(const GtkPlatformOptions& options);

} // namespace ui
