#include "EditorE2e.h"

#include "device_kv/Vorel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Progress.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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

// The piano is played as Read Sound Names starts: a sound selected or a voice knob turned on
// its front panel makes the window read the piano's sound a while later, and that read falls due
// while the run holds the piano (its reply held back meanwhile). The read waits for the run's
// end, so every name is the piano's own, the run ends "Done!" and the window then shows the
// sound the piano ends on. Knobs turned during the run change none of that.
TEST_F(SystemE2e, ReadSoundNamesWhileThePianoIsPlayedKeepsEveryNameRight) {
    struct Case {
        const char* what;
        std::function<void()> before, during;
        std::string firstName;
    };
    const Case cases[] = {
        {"a sound selected on the piano", [&] { piano.selectSound(7); }, [] {}, "Sound 0"},
        {"a voice knob turned on the piano", [&] { piano.turn(12, 90); },
         [&] {
             piano.turn(18, 40);  // reads the sound again
             piano.turn(13, 100); // asks for the Piano tone
         },
         "First Again"},
    };
    std::vector<std::string> names;
    for (int number = 0; number < 160; ++number)
        names.push_back("Sound " + std::to_string(number));
    for (int number = 0; number < 160; ++number) {
        kvtest::KvPianoSound sound = piano.sound(number);
        sound.setName(names[size_t(number)]);
        piano.setSound(number, sound);
    }
    run([&](VorelEdit& window) {
        // Every run is kept, and held at its start until the window's read has fallen due; the
        // program's sheet still shows it.
        std::vector<std::shared_ptr<ProgressDlg>> runs;
        const ProgressShowHandler sheets = SetProgressShowHandler({});
        SetProgressShowHandler([&](const std::shared_ptr<ProgressDlg>& shown) {
            runs.push_back(shown);
            piano.holdReplies();
            if (sheets)
                sheets(shown);
        });
        const struct Restore {
            const ProgressShowHandler& sheets;
            ~Restore() { SetProgressShowHandler(sheets); }
        } restore{sheets};
        dynamic_cast<Vorel&>(device()).m_selectWait = 5;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            names[0] = c.firstName;
            kvtest::KvPianoSound first = piano.sound(0);
            first.setName(c.firstName);
            piano.setSound(0, first);
            const size_t before = runs.size();
            c.before();
            ASSERT_TRUE(until([&] { return window.receiveTimer().isActive(); }));
            window.onCommand(28);
            ASSERT_EQ(runs.size(), before + 1);
            c.during();
            ASSERT_TRUE(until([&] { return !window.receiveTimer().isActive(); }));
            piano.releaseReplies();
            ASSERT_TRUE(until([&] { return runs.back()->isClosed(); }));
            EXPECT_EQ(runs.back()->label(), "Done!");
            ASSERT_TRUE(until([&] {
                return uint32_t(window.patchEdit()->patch()) == VorelEdit::kFirstSound &&
                       piano.currentSound() == 0 && window.soundName() == c.firstName &&
                       !window.receiveTimer().isActive();
            })) << window.soundName();
            ASSERT_TRUE(piano.waitIdle());
            testApp.drainQueue();
            const DeviceBank* bank = device().getBank(0x7F7F);
            ASSERT_NE(bank, nullptr);
            ASSERT_GE(bank->count(), 160);
            for (int number = 0; number < 160; ++number)
                EXPECT_EQ(bank->programName(number), names[size_t(number)]) << number;
        }
    });
}

} // namespace
