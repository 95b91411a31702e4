#include "EditorE2e.h"

#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SystemE2e : public kvtest::EditorE2e {
protected:
    int globalStores() const {
        const std::vector<std::string> lines = received();
        return int(std::ranges::count_if(lines, [](const std::string& line) {
            return line.rfind("F0 43 00 7F 1C 00 04 08 0B 20 00", 0) == 0;
        }));
    }
};

// System Settings opens the system dialog and, chosen again, closes it; the close stores the
// system settings on the piano once.
TEST_F(SystemE2e, SystemSettingsTwiceOpensThenClosesAndStoresOnce) {
    run([&](VorelEdit& window) {
        window.onCommand(21);
        ASSERT_NE(window.systemSettingsDialog(), nullptr);
        EXPECT_TRUE(until([&] { return window.systemSettingsDialog()->isWindowVisible(); }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(globalStores(), 0);
        window.onCommand(21);
        EXPECT_TRUE(until([&] {
            return window.systemSettingsDialog() == nullptr ||
                   !window.systemSettingsDialog()->isWindowVisible();
        }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(globalStores(), 1) << testing::PrintToString(received());
    });
}

// Read Sound Names takes the name of every sound the piano holds and ends on its first sound.
TEST_F(SystemE2e, ReadSoundNamesStoresEveryNameAndEndsOnTheFirstSound) {
    for (int number = 0; number < 160; ++number) {
        kvtest::KvPianoSound sound = piano.sound(number);
        sound.setName("Sound " + std::to_string(number));
        piano.setSound(number, sound);
    }
    piano.selectSound(9);
    run([&](VorelEdit& window) {
        window.onCommand(28);
        ASSERT_TRUE(until([&] {
            return uint32_t(window.patchEdit()->patch()) == VorelEdit::kFirstSound &&
                   piano.currentSound() == 0;
        }));
        const DeviceBank* bank = device().getBank(0x7F7F);
        ASSERT_NE(bank, nullptr);
        ASSERT_GE(bank->count(), 160);
        for (int number = 0; number < 160; ++number)
            EXPECT_EQ(bank->programName(number), "Sound " + std::to_string(number));
    });
}

} // namespace
