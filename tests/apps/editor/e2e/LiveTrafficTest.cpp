#include "EditorE2e.h"

#include "device_kv/KvSoundMap.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/Panel.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class LiveTrafficE2e : public kvtest::EditorE2e {
protected:
    LiveTrafficE2e() {
        piano.edit(KV_TX_PROGRAMS, 1);
        piano.edit(KV_TX_PARAMS, 1);
    }
    // The knob of the parameter on the panel or a panel nested in it; null for none.
    static MidiKnob* knobAt(const Panel& panel, uint32_t address) {
        for (IMidiCtrl* ctrl : panel.controls()) {
            auto* knob = dynamic_cast<MidiKnob*>(ctrl);
            if (knob != nullptr && knob->info().effectiveAddress() == address)
                return knob;
        }
        for (AbstractPanel* nested : panel.subPanels())
            if (auto* inner = dynamic_cast<Panel*>(nested))
                if (MidiKnob* knob = knobAt(*inner, address))
                    return knob;
        return nullptr;
    }
    static MidiKnob* knobAt(const VorelEdit& window, uint32_t address) {
        for (int i = 0; i < 6; ++i)
            if (MidiKnob* knob = knobAt(*window.panel(i), address))
                return knob;
        return nullptr;
    }
    // A parameter request as the piano receives it.
    static std::string request(uint32_t address) {
        char text[40];
        std::snprintf(text, sizeof text, "F0 43 30 7F 1C 08 %02X %02X %02X F7", address >> 16,
                      (address >> 8) & 0xFF, address & 0xFF);
        return text;
    }
};

// A knob turned on the piano makes the window ask for the parameters the knob moves, in order,
// and nothing else; the panels show the values the piano answers. The low EQ gain shows the
// piano's value, not the controller's.
TEST_F(LiveTrafficE2e, AKnobTurnedOnThePianoIsAskedForAndShown) {
    struct Case {
        int controller, value;
        std::vector<uint32_t> asked;
        int shown;
    };
    const Case cases[] = {
        {21, 90, {0x501110}, 90},                       // E.Piano drive
        {90, 100, {0x204000}, 38},                      // low EQ gain, 0 to 48
        {91, 100, {0x500017, 0x500117, 0x500217}, 100}, // the three reverb sends
    };
    run([&](VorelEdit& window) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.controller);
            std::vector<MidiKnob*> knobs;
            std::vector<std::string> requests;
            for (uint32_t address : c.asked) {
                knobs.push_back(knobAt(window, address));
                ASSERT_NE(knobs.back(), nullptr) << std::hex << address;
                ASSERT_NE(knobs.back()->getData(), c.shown);
                requests.push_back(request(address));
            }
            piano.clearLog();
            piano.turn(c.controller, c.value);
            EXPECT_TRUE(until([&] {
                return std::ranges::all_of(knobs,
                                           [&](MidiKnob* k) { return k->getData() == c.shown; });
            }));
            ASSERT_TRUE(piano.waitIdle());
            testApp.drainQueue();
            EXPECT_EQ(received(), requests);
        }
    });
}

// Voice knob turns that follow one another make the window read the edit buffer once, after
// the last of them, and the section's voice selector shows the voice the piano ends on.
TEST_F(LiveTrafficE2e, ABurstOfVoiceKnobTurnsReadsTheSoundOnceAfterTheLast) {
    struct Case {
        int controller, section;
        std::vector<int> values;
        int shown;
    };
    const Case cases[] = {
        {12, 0, {20, 127, 100, 72}, 256 + 9}, // Piano voice 9, the first of category 1
        {18, 1, {127, 0, 100}, 256 + 14},     // E.Piano voice 14, in category 3
        {29, 2, {64, 40}, 256 + 29},          // Sub voice 29, the first of category 1
    };
    run([&](VorelEdit& window) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.controller);
            MidiEdit& selector = *window.sectionSelector(c.section);
            ASSERT_NE(selector.getData(), c.shown);
            piano.clearLog();
            // The piano sends the turns together and they arrive while this scenario keeps the
            // main thread: the window then handles them back to back, and its timer can run
            // only after the last, however slowly the turns came in.
            piano.holdReplies();
            for (int value : c.values)
                piano.turn(c.controller, value);
            piano.releaseReplies();
            ASSERT_TRUE(piano.waitIdle());
            // Runs right behind the last turn's handling, before any timer can.
            bool handled = false, pending = false;
            int delay = 0;
            size_t readsBefore = 0;
            Application::instance()->post([&] {
                handled = true;
                pending = window.receiveTimer().isActive();
                delay = window.receiveTimer().interval();
                readsBefore = bulkRequests().size();
            });
            ASSERT_TRUE(until([&] { return handled; }));
            EXPECT_TRUE(pending);
            EXPECT_EQ(delay, 250);
            EXPECT_EQ(readsBefore, 0u);
            EXPECT_TRUE(until([&] {
                return selector.getData() == c.shown && !window.receiveTimer().isActive();
            }));
            ASSERT_TRUE(piano.waitIdle());
            testApp.drainQueue();
            EXPECT_EQ(received(), std::vector<std::string>{"F0 43 20 7F 1C 08 0E 7F 00 F7"});
        }
    });
}

// A sound selected on the piano's front panel shows in the window's selector.
TEST_F(LiveTrafficE2e, ASoundSelectedOnThePianoShowsInTheSelector) {
    run([&](VorelEdit& window) {
        for (int number : {9, 0, 127, 128, 159}) {
            SCOPED_TRACE(number);
            piano.selectSound(number);
            EXPECT_TRUE(until([&] {
                return uint32_t(window.patchEdit()->patch()) == 0x7F7F00u + uint32_t(number);
            }));
        }
    });
}

// The advanced zones choice made on the piano swaps the Zones panel for the advanced one and
// back.
TEST_F(LiveTrafficE2e, TheZonesChoiceOnThePianoSwapsTheZonesPanels) {
    run([&](VorelEdit& window) {
        AbstractPanel* plain = window.zonesPanel();
        AbstractPanel* advanced = window.zonesAdvPanel();
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(advanced, nullptr);
        for (int choice : {1, 0}) {
            SCOPED_TRACE(choice);
            piano.edit(0x460012, choice);
            EXPECT_TRUE(until([&] {
                return advanced->isVisible() == (choice == 1) &&
                       plain->isVisible() == (choice == 0);
            }));
        }
    });
}

// A Piano voice chosen in its selector reaches the piano and is read back as chosen.
TEST_F(LiveTrafficE2e, APianoVoiceChosenReachesThePianoAndReadsBack) {
    run([&](VorelEdit& window) {
        MidiEdit& selector = *window.sectionSelector(0);
        ASSERT_NE(selector.getData(), 266);
        selector.setData(266);
        window.onValueChanged(&selector, 266, 0);
        ASSERT_TRUE(piano.waitIdle());
        const kvtest::KvPianoSound sound = piano.editBuffer();
        EXPECT_EQ(sound.value(0x500006), 0);
        EXPECT_EQ(sound.value(0x500000), 1);
        EXPECT_EQ(sound.value(0x500002), 1);
        selector.setData(0);
        window.onCommand(5);
        EXPECT_EQ(selector.getData(), 266);
    });
}

} // namespace
