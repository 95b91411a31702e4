#pragma once

#include "ui/app/ApplicationDelegate.h"

// KV Editor's delegate: it prepares the program's looks and dialogs and makes the one main
// window, which owns the device and is the program's MIDI hub.
class AppDelegate : public ApplicationDelegate {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Installs the dialogs, loads the appearance and the "Main" colours (scheme 4) and shows
    // the splash picture. Always true.
    bool appInit() override;
    // The editor's main window with a new KV device.
    ui::Window* createWindow() override;
};
