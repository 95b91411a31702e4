#pragma once

#include "ui/platform/WindowId.h"

namespace ui {

// A dialog of the system's own (a file chooser), none of the program's windows, running over a
// window for as long as this object lives: it is on the application's dialog stack, so that a
// quit waits for it, and the window counts as having a dialog over it (HasDialogOver), so that a
// file handed over meanwhile goes elsewhere. Made and ended on the main thread, around the
// dialog's loop.
class SystemDialogRun {
public:
    SystemDialogRun(WindowId__* dialog, WindowId__* over);
    ~SystemDialogRun();
    SystemDialogRun(const SystemDialogRun&) = delete;
    SystemDialogRun& operator=(const SystemDialogRun&) = delete;

private:
    WindowId__* m_dialog;
};

// The window the system's dialog runs over; null when it is none that runs.
WindowId__* SystemDialogOwner(WindowId__* dialog);

} // namespace ui
