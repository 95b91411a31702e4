#pragma once

#include "core/app/CoreAppPrivate.h"
#include "ui/platform/WindowId.h"

#include <functional>
#include <memory>
#include <utility>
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
    // True while ShowMouse has hidden the pointer.
    bool mouseHidden = false;
    // How repeatProcessEvents sleeps between its passes; tests count the slices through it.
    std::function<void(int ms)> sleep;
    // Modal dialogs that ended while another ran above them on the dialog stack: each leaves
    // the stack once it is on top again, so that pushes and pops still pair.
    std::vector<WindowId__*> endedDialogs;
    // Dialogs of the system's own (a file chooser) on the dialog stack, each with the window it
    // runs over; see ui::SystemDialogRun.
    std::vector<std::pair<WindowId__*, WindowId__*>> systemDialogs;
    // A terminate request waits for the running dialogs to end.
    bool quitPending = false;

private:
    std::unique_ptr<ui::Platform> m_platform;
};
