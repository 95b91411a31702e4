#pragma once

#include "core/app/CoreAppPrivate.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Platform;
class Window;
} // namespace ui

// The Application's private part: the core event queue, the platform it runs on and the
// toolkit's process-wide state. Building it starts the platform (AppInit) as the last step;
// destroying it first stops the platform's poll source (AppShutdown), then the queue.
class ApplicationPrivate : public CoreAppPrivate {
public:
    explicit ApplicationPrivate(std::unique_ptr<ui::Platform> platform);
    ~ApplicationPrivate() override;

    ui::Platform& platform() { return *m_platform; }

    // Every open toolkit window and the main windows, in creation order.
    std::vector<ui::Window*> windows;
    std::vector<ui::Window*> mainWindows;
    // True from the launch announcement until launching has finished.
    bool launching = false;
    // True from the launch announcement until the launch has run: a quit request waits.
    bool launchHoldsQuit = false;
    // True while ShowMouse has hidden the pointer.
    bool mouseHidden = false;
    // How repeatProcessEvents sleeps between its passes; tests count the slices through it.
    std::function<void(int ms)> sleep;

private:
    std::unique_ptr<ui::Platform> m_platform;
};
