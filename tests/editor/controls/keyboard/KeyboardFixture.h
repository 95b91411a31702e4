#pragma once

#include "core/text/Format.h"
#include "device_kv/Vorel.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/controls/RecordingHub.h"
#include "support/midi/MidiPacketRecorder.h"
#include "support/midi/ScopedMidiService.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// The KV device, recording on eight channels when asked to.
class KeyboardDevice : public Vorel {
public:
    bool hasRec8() const override { return rec8; }
    bool rec8 = false;
};

// The program's hub as the editor's: it logs what the device sends and forwards the short
// messages and program changes to the open keyboard dialog, as its owner does.
class KeyboardHub : public RecordingHub {
public:
    KeyboardHub() : RecordingHub(std::make_unique<KeyboardDevice>()) {}
    using RecordingHub::onSend;
    void onSend(MidiOutPort& port, MidiMessage message) override {
        RecordingHub::onSend(port, message);
        if (dialog != nullptr)
            dialog->onSend(port, message);
    }
    KeyboardDlg* dialog = nullptr;
};

// The toolkit on the fake platform, a parent window, and the KV device with its output on a
// loopback destination, owned by the forwarding hub. Dialogs opened here are forwarded to.
class KeyboardTest : public testing::Test {
protected:
    KeyboardTest() {
        service->addDestination("KV Piano", {}, piano.proc());
        device().MidiOut.setName("KV Piano");
        device().openPorts();
    }
    ~KeyboardTest() override { hub.dialog = nullptr; }

    KeyboardDevice& device() { return static_cast<KeyboardDevice&>(*hub.device()); }
    std::unique_ptr<KeyboardDlg> open(bool recorder = true) {
        auto dialog = std::make_unique<KeyboardDlg>(&device(), window.windowId(), recorder);
        hub.dialog = dialog.get();
        return dialog;
    }
    void close(std::unique_ptr<KeyboardDlg>& dialog) {
        hub.dialog = nullptr;
        dialog.reset();
    }
    // "short <word>", as the hub logs a short message.
    static std::string Short(int status, int data1, int data2) {
        return qv::sprintf("short %06X",
                           MidiMessage(uint8_t(status), uint8_t(data1), uint8_t(data2)).word());
    }
    // A short message as if the piano had sent it.
    static void Receive(KeyboardDlg& dialog, int status, int data1, int data2) {
        dialog.onReceive(dialog.device()->MidiIn,
                         MidiMessage(uint8_t(status), uint8_t(data1), uint8_t(data2)));
    }

    ScopedFakePainting painting;
    UiTestApp app{"KV Editor"};
    MidiPacketRecorder piano; // outlives the service's destination that feeds it
    ScopedMidiService service;
    UnitWindow window;
    KeyboardHub hub;
};

} // namespace kvtest
