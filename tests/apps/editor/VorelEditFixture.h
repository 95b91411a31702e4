#pragma once

#include "apps/editor/VorelEdit.h"
#include "device_kv/Vorel.h"
#include "support/QueuePump.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// KV Editor's main window on the fake platform with its KV device, which the simulated piano
// answers over the loopback service. Replies the tests expect get seconds.
class VorelEditTest : public testing::Test {
protected:
    VorelEditTest() { useDevice(std::make_unique<Vorel>()); }

    // A new window over the device, whose waits suit the simulated piano.
    void useDevice(std::unique_ptr<Vorel> device) {
        device->m_settleTime = 5;
        device->m_replyTimeout = kvtest::kAnswerMs;
        device->m_bulkTimeout = kvtest::kAnswerMs;
        device->m_selectWait = 0;
        window.reset();
        window = std::make_unique<VorelEdit>(std::move(device));
    }

    MidiDevice& device() const { return *window->device(); }
    bool connect() {
        device().setPorts(piano.name(), piano.name());
        device().deviceConnect();
        return kvtest::PumpUntil([this] { return !device().m_connectedModel.empty(); },
                                 4 * kvtest::kAnswerMs);
    }
    // The system-exclusive messages the piano took in, of one kind ("10" parameter changes,
    // "30" parameter requests), as printed, after the connection's own.
    std::vector<std::string> received(const std::string& kind) const {
        std::vector<std::string> lines;
        const std::string prefix = "in F0 43 " + kind + " ";
        for (const std::string& line : piano.log())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(3));
        return lines;
    }
    // The next message box is read and closed with OK once it runs.
    void readNextBox() {
        testApp.app().post([this] {
            auto* box =
                dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(box, nullptr) << "no message box came";
            boxes.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        });
    }

    // Declared first: the device closes its ports on the loopback service when the window ends.
    ScopedMidiService service;
    kvtest::SimulatedPiano piano{*service};
    kvtest::UiTestApp testApp{"KV Editor"};
    std::unique_ptr<VorelEdit> window;
    std::vector<std::string> boxes;
};
