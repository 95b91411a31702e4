#pragma once

#include "apps/librarian/DependencyOptionsHolder.h"
#include "apps/librarian/StartOption.h"
#include "library/views/DependencyOptions.h"
#include "midi/hub/MidiApp.h"
#include "ui/app/ApplicationDelegate.h"

// KV Librarian's delegate: the program's MIDI hub owning the one KV device that every librarian
// window works on, and the keeper of the librarian-wide start option and dependency colours.
// Main thread only.
class AppDelegate : public ApplicationDelegate,
                    public MidiApp,
                    public StartOptionHolder,
                    public DependencyOptionsHolder {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Installs the program's dialogs and the device, and starts connecting the device (which
    // goes on later on the main thread). Always true.
    bool appInit() override;
    // A new librarian main window (it deletes itself when closed).
    ui::Window* createWindow() override;
    // Stores the start option and the dependency colours (every time), then disconnects the
    // device and stores its settings.
    void appShutdown() override;

    // A KV device with the library kinds of the librarian replaces the one installed before.
    void installDevice();

    // The on-screen keyboard: this program has no keyboard dialog to toggle yet, so it never
    // shows.
    void showKeyboard() {}
    bool isKeyboardShowing() const { return false; }

    int startOption() const override { return m_startOption; }
    void setStartOption(int option) override { m_startOption = option; }
    DependencyOptions* dependencyOptions() override { return &m_dependencyOptions; }

protected:
    // The start option and the dependency colours in the settings file (missing or non-numbers:
    // the defaults).
    void readSettings();
    void writeSettings();

private:
    int m_startOption = 0;
    DependencyOptions m_dependencyOptions;
};
