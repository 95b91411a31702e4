#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/panels/panel/Panel.h"
#include "midi/hub/MidiApp.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The knob of the fixture definition: the sound's volume.
constexpr uint32_t kVolume = 0x46002B;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KV_PANELS_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

MidiKnob* FirstKnob(const Panel& panel) {
    for (IMidiCtrl* ctrl : panel.controls())
        if (auto* knob = dynamic_cast<MidiKnob*>(ctrl))
            return knob;
    return nullptr;
}

// A panel loaded from a definition file shows a knob that plays the simulated piano over the
// loopback MIDI service, both ways: a key pressed on the focused knob reaches the piano's edit
// buffer, and a turn on the piano's front panel, reported while the piano transmits parameter
// changes, turns the knob.
TEST(GtkKnobPanelTest, AKnobOfALoadedPanelPlaysTheSimulatedPianoBothWays) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    ScopedMidiService service;
    kvtest::SimulatedPiano piano(*service);
    // Set on the piano before the connection, while it reports nothing.
    piano.edit(kVolume, 40);

    MidiApp hub(std::make_unique<Vorel>());
    auto& device = static_cast<Vorel&>(*hub.device());
    // A reply may take long on loaded cores: it gets seconds.
    device.m_settleTime = 5;
    device.m_replyTimeout = kvtest::kAnswerMs;
    device.m_bulkTimeout = kvtest::kAnswerMs;
    device.setPorts(piano.name(), piano.name());
    device.addXml(ReadFixture("knob_panel.xml"));

    bool connected = false, loaded = false, transmits = false;
    std::optional<int> shownAtStart, afterKey, shownAfterEdit;
    std::optional<int> onPiano;
    Application& app = testApp.app();
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        device.deviceConnect();
        connected = testApp.runNestedUntil([&] { return !device.m_connectedModel.empty(); });
        // The connection switches the piano's reports on.
        transmits = piano.systemValue(KV_TX_PARAMS) == 1;

        auto* panel = new Panel(window, ui::Vertical);
        loaded = panel->loadSection("Sound:Volume", Iter(), "");
        window.setWidget(panel);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        panel->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        MidiKnob* knob = FirstKnob(*panel);
        if (knob == nullptr) {
            window.closeWindow();
            return;
        }
        // The knob asks the piano for the volume it holds.
        panel->MidiReceive();
        testApp.runNestedUntil([&] { return knob->value() == 40; });
        shownAtStart = knob->value();

        knob->setFocused();
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeKey(XK_Up, true);
        kvtest::FakeKey(XK_Up, false);
        testApp.runNestedUntil([&] { return knob->value() == 41; });
        afterKey = knob->value();
        // The knob has sent the change; the piano takes it on its own thread.
        kvtest::WaitUntil([&] { return piano.editBuffer().value(kVolume) == 41; },
                          kvtest::kAnswerMs);
        onPiano = piano.editBuffer().value(kVolume);

        piano.edit(kVolume, 90);
        testApp.runNestedUntil([&] { return knob->value() == 90; });
        shownAfterEdit = knob->value();
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(connected);
    EXPECT_TRUE(transmits);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(shownAtStart, 40);
    EXPECT_EQ(afterKey, 41);
    EXPECT_EQ(onPiano, 41) << "the key press reaches the piano's edit buffer";
    EXPECT_EQ(shownAfterEdit, 90) << "the piano's report turns the knob";
}

} // namespace
