#include "EditorE2e.h"

#include "device_kv/KvSoundMap.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LiveTrafficE2e : public kvtest::EditorE2e {
protected:
    LiveTrafficE2e() {
        piano.edit(KV_TX_PROGRAMS, 1);
        piano.edit(KV_TX_PARAMS, 1);
    }
};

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
