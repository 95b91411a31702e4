#pragma once

#include "apps/librarian/DependencyOptionsHolder.h"
#include "apps/librarian/StartOption.h"
#include "core/app/Liveness.h"
#include "library/views/DependencyOptions.h"
#include "midi/hub/MidiApp.h"
#include "ui/app/ApplicationDelegate.h"

#include <memory>

class KeyboardDlg;

// KV Librarian's delegate: the program's MIDI hub owning the one KV device that every librarian
// window works on, the keeper of the librarian-wide start option and dependency colours, and the
// holder of the on-screen keyboard, which sees every short message first. Main thread only,
// but for the send hooks, which the device may call on another thread.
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

    // Shows the on-screen keyboard (no parent window, no phrase recorder) or, while it is
    // shown, deletes it.
    void showKeyboard();
    // A keyboard dialog exists and its window is visible.
    bool isKeyboardShowing() const;
    KeyboardDlg* keyboard() const { return m_keyboard.get(); }

    // The keyboard, shown or hidden, sees a short message first, then the panels. A send
    // reported on another thread is handled on the main thread, where the keyboard lives.
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    using MidiApp::onReceive;
    using MidiApp::onSend;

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
    std::unique_ptr<KeyboardDlg> m_keyboard;
    // Expires first when the delegate dies: a send posted to the main thread then does nothing.
    qv::liveness m_delegateAlive;
};
