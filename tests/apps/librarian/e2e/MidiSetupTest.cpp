#include "LibrarianE2e.h"

#include "library/dialogs/MidiSetupDlg.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/MidiSetupHook.h"
#include "ui/app/Application.h"
#include "ui/widgets/Button.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using Names = std::vector<std::string>;

// The program's MIDI Setup dialog, ended by the test with the button it is given once it shows;
// the ports its combos list are kept.
class MidiSetupE2e : public kvtest::LibrarianE2e {
protected:
    MidiSetupE2e() {
        SetMidiSetupHandler([this](MidiDevice& device) {
            MidiSetupDlg dlg(&device);
            Application::instance()->post([this, &dlg] {
                inPorts = dlg.midiInCombo->items();
                outPorts = dlg.midiOutCombo->items();
                dlg.getButton(ending)->clickSignal();
            });
            results.push_back(dlg.doModal());
        });
    }
    ~MidiSetupE2e() override { SetMidiSetupHandler({}); }

    ui::ModalResult ending = ui::ModalOk;
    Names inPorts, outPorts;
    std::vector<int> results;
};

// OK reconnects: the piano is asked who it is again. Cancel keeps the connection and only
// runs the connection hook: the receive channel is asked and the transmissions switched on.
TEST_F(MidiSetupE2e, OkReconnectsAndCancelRunsTheConnectionHook) {
    run([&](VorelLib& window) {
        const int identities = piano.count(Kind::Identity);
        window.onCommand(72);
        const Names ports = {"(none)", piano.name()};
        EXPECT_EQ(inPorts, ports);
        EXPECT_EQ(outPorts, ports);
        ASSERT_TRUE(until([&] {
            return piano.count(Kind::Identity) > identities && !device().m_connectedModel.empty() &&
                   !device().isRunActive();
        }));
        ASSERT_TRUE(piano.waitIdle());

        piano.clearLog();
        ending = ui::ModalCancel;
        window.onCommand(72);
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(received(), (Names{
                                  "F0 43 30 7F 1C 08 20 00 0B F7",
                                  "F0 43 10 7F 1C 08 20 00 12 01 F7",
                                  "F0 43 10 7F 1C 08 20 00 13 01 F7",
                                  "F0 43 10 7F 1C 08 20 00 0C 01 F7",
                              }));
        EXPECT_FALSE(device().m_connectedModel.empty());
        EXPECT_EQ(results, (std::vector<int>{1, 2}));
    });
}

} // namespace
