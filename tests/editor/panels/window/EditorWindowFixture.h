#pragma once

#include "core/app/CoreApp.h"
#include "device_kv/Vorel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/services/DeviceServices.h"
#include "midi/services/Progress.h"
#include "support/QueuePump.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

using Texts = std::vector<std::string>;

// The KV device, with banks whose kind it makes no dump of, and modes: the current one (-1:
// it cannot be read) and the one each bank needs; each switch is noted.
class TestVorel : public Vorel {
public:
    int bankType(uint16_t bank) const override { return dumpless.count(bank) ? 1 : 0; }
    int getMode() const override { return mode; }
    int getBankMode(uint16_t bank) const override {
        const auto it = bankModes.find(bank);
        return it == bankModes.end() ? -1 : it->second;
    }
    // Called on the worker for each dump made, with the count so far.
    std::unique_ptr<PatchDump> createPatchDump(int kind) override {
        const int made = ++dumpsMade;
        if (onDumpMade)
            onDumpMade(made);
        return Vorel::createPatchDump(kind);
    }
    // Without the settings the piano gets at connection: nothing is sent then.
    void onDeviceConnect(bool first) override {
        if (connectSettings)
            Vorel::onDeviceConnect(first);
        else
            MidiDevice::onDeviceConnect(first);
    }
    void setMode(int to) override {
        std::lock_guard lock(m_mutex);
        m_switches.push_back(to);
        mode = to;
    }
    std::vector<int> switches() const {
        std::lock_guard lock(m_mutex);
        return m_switches;
    }

    // Set before a run starts.
    std::set<uint16_t> dumpless;
    std::map<uint16_t, int> bankModes;
    std::atomic<int> mode{0};
    std::atomic<int> dumpsMade{0};
    std::function<void(int)> onDumpMade;
    bool connectSettings = true;

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_switches;
};

// An editor window over the KV device without a patch selector: it notes its hooks in a log
// ("mode", "receive", "edit", "connecting", "connected", "banks received").
class TestEditorWindow : public MidiEditorWindow {
public:
    explicit TestEditorWindow(std::unique_ptr<MidiDevice> device);

    ~TestEditorWindow() override;

    using MidiEditorWindow::m_keyboard_command;
    using MidiEditorWindow::m_panels;
    using MidiEditorWindow::m_receive_delay;

    // Gives the window a patch selector over the user bank.
    MidiPatchEdit& addSelector();

    uint32_t editBuffer() override;
    MidiPatchEdit* patchEdit() override { return m_selector.get(); }
    void MidiChangeMode() override { note("mode"); }
    // Reads the edit buffer into the receive dump when asked to, then runs whileReceiving.
    void MidiReceive() override;
    void requestTempo() override { note("tempo"); }
    void onEdit() override { note("edit"); }
    void onConnecting(bool first) override;
    void onConnected(bool first) override;
    void onBanksReceived() override { note("banks received"); }
    bool onCloseWindow() override;

    // Runs inside onConnecting, while the window connects.
    std::function<void()> whileConnecting;
    // Runs once at the end of the next MidiReceive; it may end the window.
    std::function<void()> whileReceiving;
    // Runs first when the window is asked to close.
    std::function<void()> whileClosing;
    bool readsEditBuffer = false;

    Texts take();
    int count(const std::string& entry) const;

private:
    void note(const std::string& entry);

    mutable std::mutex m_mutex;
    Texts m_log;
    std::unique_ptr<MidiPatchEdit> m_selector;
};

// The toolkit on the fake platform, the simulated piano on a loopback service and the window
// with the KV device (timeouts of seconds for expected replies), not yet shown or connected.
class EditorWindowTest : public testing::Test {
protected:
    EditorWindowTest();
    ~EditorWindowTest() override;

    TestVorel& device() { return static_cast<TestVorel&>(*window->device()); }
    // Shows the window, which connects to the piano by itself; true once it is connected. The
    // hooks it ran meanwhile are taken into connectionLog.
    bool showConnected();
    Texts connectionLog;
    // The text of every block of the status pane.
    std::string paneText(int index) const;
    // Runs everything posted so far.
    static void drain();
    // Runs work while any message box it raises is answered with OK; the boxes' texts.
    Texts answeringBoxes(const std::function<void()>& work);
    // The device warnings so far.
    Texts warnings();
    // Every progress run started meanwhile is kept here.
    std::vector<std::shared_ptr<ProgressDlg>> runs;

    ScopedFakePainting painting;
    UiTestApp app{"KV Editor"};
    ScopedMidiService service;
    SimulatedPiano piano{*service};
    std::unique_ptr<TestEditorWindow> window;

private:
    std::mutex m_mutex;
    Texts m_warnings;
};

} // namespace kvtest
