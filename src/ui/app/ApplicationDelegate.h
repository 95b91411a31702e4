#pragma once

#include "core/app/Signal.h"

namespace ui {
class Window;
}

// The program-specific hooks of the Application: each program derives its own delegate, which
// the Application owns from RunApplication on.
class ApplicationDelegate : public Connector {
public:
    ApplicationDelegate() = default;
    virtual ~ApplicationDelegate() = default;
    ApplicationDelegate(const ApplicationDelegate&) = delete;
    ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;

    // Prepares the program once the loop runs; false ends it before any window opens. The
    // default loads the stored appearance (the default theme, font scheme 0) and succeeds.
    virtual bool appInit();
    // Creates and returns the first main window; a null window ends the program.
    virtual ui::Window* createWindow() = 0;
    // Runs after the main loop has ended.
    virtual void appShutdown() {}
};
