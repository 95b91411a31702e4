#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/MidiMessage.h"
#include "ui/windows/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BankSet;
class KeyboardDlg;
class MidiDevice;
class MidiPatchEdit;
class Panel;
class PatchDump;
class StatusBar;

namespace ui {
class Command;
} // namespace ui

// The base of the editor program's main window: at once the program's MIDI hub (it owns the
// device and sees every message the device sends or receives before the panels do) and a
// top-level window. Around the panels that the derived window builds it keeps the connection
// status (status pane 0) and the last system-exclusive message sent (pane 1), connects the
// device when the window opens, opens the file handed over at start at the first connection,
// re-reads the edit buffer a while after patch changes and edits (after the run, when a run
// holds the device then), receives the names of banks under a progress sheet, toggles the on-screen
// keyboard, cycles the focus between its panels with Ctrl+Tab and hands plain keys to every
// registered panel. Main thread, except the send hooks, which run on the sending thread and reach
// the window only through posted copies.
class MidiEditorWindow : public MidiApp, public ui::Window {
public:
    // Takes the device; the window is built hidden, its device's settings read.
    explicit MidiEditorWindow(std::unique_ptr<MidiDevice> device);
    ~MidiEditorWindow() override;

    // Runs on the main thread after a receiveBanks run has ended, however it ended.
    virtual void onBanksReceived() {}
    int colorSettingsId() const override { return 0; }
    // The edit-buffer address a sent file is re-addressed to.
    virtual uint32_t editBuffer() = 0;
    // A part-edit request handed over at start.
    virtual void onEdit() {}
    void onInitWindow() override;
    bool onCloseWindow() override;
    // The device's posted work runs as a handler of this window (WindowHandlerScope).
    void runPosted(const std::function<void()>& work) override;
    bool openFile(const std::string& path) override;
    void onIdle() override;
    virtual void onConnecting(bool /*first*/) {}
    // Brings the piano into the edit buffer's mode, then reads the edit buffer.
    virtual void onConnected(bool first);
    // Writes the name of the edit buffer's dump as the name of the shown patch.
    virtual void storePatchDumpName();
    // Moves the focus to the next (previous) panel of m_panels, wrapping; the index, or -1
    // without panels.
    virtual int nextPanel(bool backwards);
    // The window's patch selector, or null.
    virtual MidiPatchEdit* patchEdit() = 0;
    // The keyboard dialog has just become visible.
    virtual void requestTempo() {}
    void onKeyDown(const KeyEvent& event) override;
    // Brings the piano into the mode the edit buffer needs.
    virtual void MidiChangeMode() = 0;

    bool canSend(MidiOutPort& port, MidiMessage& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) override;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;

    // The slot of the device's connection signal.
    void onConnect(bool connected, bool first);
    // Opens or closes the keyboard dialog; asks for the tempo when it became visible.
    void showKeyboard();
    // The librarian's update marker: a file whose name (not its folder's) holds "--update".
    static bool isUpdate(const std::string& path);
    static bool isPartEdit(const std::string& path);
    // A file titled "patchedit_<patch>_...": true, and the patch read from the second token
    // (when wanted); a second token that is not a plain decimal number gives patch 0, one that
    // is negative or beyond 0xFFFFFF gives 0xFFFFFF (no patch).
    static bool isPatchEdit(const std::string& path, uint32_t* patch);
    // Selects the patch on the piano without waiting or telling the hooks, then shows it.
    void silentSelectPatch(Patch patch);
    // The piano reports a patch change: the selector shows it and the edit buffer is read a
    // while later.
    void selectPatch(Patch patch);
    // (Re)starts the receive timer with ms, or with m_receive_delay for 0, when a model is
    // connected: a burst of calls ends in one read.
    void initiateMidiReceive(int ms);
    // The selector's patch, or 0xFFFFFF without a selector.
    Patch selectedPatch();
    // The first panel of m_panels that holds the focus, or null.
    Panel* activePanel() const;
    // The text of the last parameter change sent to the piano goes to the clipboard; without
    // the piano (the connection check warns) or without such a message, a box says why and the
    // clipboard keeps its text.
    void copySysexToClipboard() const;
    // Receives the name of every program of the banks under a progress sheet, switching modes
    // when asked; an empty set does nothing.
    void receiveBanks(const std::string& title, const BankSet& banks, bool switchModes);
    // Asks whether to switch to the mode; on OK switches the piano to the edit buffer's mode.
    bool askToSwitch(int mode);

    StatusBar* statusBar() const { return m_status_bar; }
    KeyboardDlg* keyboardDlg() const { return m_keyboard_dlg.get(); }
    const std::string& lastSysex() const { return m_last_sysex; }
    bool isConnecting() const { return m_connecting; }
    SingleShotTimer& receiveTimer() { return m_receive_timer; }

protected:
    std::vector<Panel*> m_panels;
    StatusBar* m_status_bar = nullptr;
    ui::Command* m_keyboard_command = nullptr;
    std::unique_ptr<KeyboardDlg> m_keyboard_dlg;
    bool m_keyboard_recorder = true;
    std::unique_ptr<PatchDump> m_receive_dump;
    int m_receive_delay = 2000;
    SingleShotTimer m_receive_timer;
    bool m_connecting = false;
    std::string m_last_sysex;

private:
    struct BankRun;

    // Reads the edit buffer; while a run holds the device the read waits for its end.
    void onReceiveTimer();
    void onRunReleased();
    // Stops a running bank receive and waits for its worker: when the window starts to close
    // (its close request, or its dismissal), and at the latest when it is destroyed.
    void endBankRun();
    // The window's part of a system-exclusive send: pane 1 and m_last_sysex.
    void showSentSysex(const Sysex& message);
    // Runs fn here on the main thread; elsewhere posts it there, dropped once the window died.
    bool onMainThread(const std::function<void()>& fn);
    // The keyboard dialog's hooks, when it is open.
    void keyboardCanSend(MidiOutPort& port, Patch patch, int channel, SendMethod method);
    void keyboardSend(MidiOutPort& port, MidiMessage message);
    void keyboardSend(MidiOutPort& port, Patch patch, int channel);
    void keyboardReceive(MidiInPort& port, MidiMessage message);
    void keyboardReceive(MidiInPort& port, Patch patch, int channel);
    void stopKeyboard();
    bool keyboardVisible() const;

    std::shared_ptr<BankRun> m_bank_run;
    // A read fell due while a run held the device: it is made once the run has ended.
    bool m_readAfterRun = false;
    // Cut with this window's own members, before the toolkit window's clean-up at its end.
    qv::scoped_connection m_endRunAtCleanup;
    qv::liveness m_alive;
};
