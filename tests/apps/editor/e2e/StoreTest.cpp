#include "EditorE2e.h"

#include "device_kv/Vorel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/UserNamesFile.h"
#include "midi/device/MidiDevice.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/piano/KvPianoSound.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class StoreE2e : public kvtest::EditorE2e {
protected:
    int stores() const { return int(std::ranges::count(dumpsAndStores(), "store")); }
    // F6 pressed on the ready window, the piano's log cleared first.
    void pressStore(VorelEdit& window) {
        readyForInput(window);
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
        kvtest::PressKey(XK_F6);
    }
    // Moves the highlight of the shown pop-up menu down with the arrow key until the entry that
    // begins with text is highlighted, then takes it with Return, as a user picks from a long
    // menu. Where the highlight starts does not matter: the menu wraps around.
    static void chooseWithKeys(const std::string& text) {
        kvtest::GtkTestApp::settleDisplay();
        for (int presses = 0; presses < 2 * 256; ++presses) {
            if (kvtest::SelectedPopupItem().starts_with(text)) {
                kvtest::PressKey(XK_Return);
                return;
            }
            kvtest::PressKey(XK_Down);
            kvtest::GtkTestApp::settleDisplay();
        }
        ADD_FAILURE() << "no entry of the menu begins with " << text;
        kvtest::PressKey(XK_Escape);
    }
};

// With a selected sound the store goes there at once: no menu, no program change.
TEST_F(StoreE2e, StoreWithASelectedSoundSendsNoProgramChange) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelEdit& window) {
        window.patchEdit()->setPatch(Patch(0x7F7F03));
        bool menu = false;
        once([] { return kvtest::PopupMenuShown(); }, [&] { menu = true; });
        pressStore(window);
        ASSERT_TRUE(until([&] { return stores() == 1; }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_FALSE(menu);
        EXPECT_TRUE(programChanges().empty()) << testing::PrintToString(received());
        EXPECT_EQ(piano.storedSound(3).name(), piano.editBuffer().name());
    });
}

// A bank menu dismissed with Escape stores nothing.
TEST_F(StoreE2e, ADismissedBankMenuStoresNothing) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelEdit& window) {
        window.patchEdit()->setPatch(Patch::kNone);
        bool dismissed = false;
        once([] { return kvtest::PopupMenuShown(); },
             [&] {
                 kvtest::GtkTestApp::settleDisplay();
                 kvtest::PressKey(XK_Escape);
                 dismissed = true;
             });
        pressStore(window);
        ASSERT_TRUE(until([&] { return dismissed && !kvtest::PopupMenuShown(); }));
        testApp.drainQueue();
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_TRUE(dumpsAndStores().empty()) << testing::PrintToString(received());
        EXPECT_TRUE(programChanges().empty()) << testing::PrintToString(received());
    });
}

// With no sound selected, F6 asks with the bank menu; the memory chosen there takes the sound
// under its name, the name is kept for that memory, and the piano and the selector go there.
TEST_F(StoreE2e, StoreWithoutASelectionGoesToTheMemoryChosenInTheBankMenu) {
    ASSERT_TRUE(kvtest::HasXTest());
    constexpr int kTarget = 10;
    kvtest::KvPianoSound named = kvtest::KvPianoSound::Factory(3);
    named.setName("Night Hall");
    piano.setSound(3, named);
    piano.selectSound(3);
    run([&](VorelEdit& window) {
        MidiPatchEdit& selector = *window.patchEdit();
        selector.setPatch(Patch::kNone);
        // Changed on the piano after the read, so only a fresh read stores the right sound.
        piano.edit(0x460025, 99);
        const Patch target(VorelEdit::kFirstSound | kTarget);
        const std::string entry = device().printProgram(target) + "  ";
        once([] { return kvtest::PopupMenuShown(); }, [&] { chooseWithKeys(entry); });
        pressStore(window);
        ASSERT_TRUE(until([&] { return selector.patch() == target; }));
        ASSERT_TRUE(piano.waitIdle());

        EXPECT_EQ(piano.sound(kTarget), piano.editBuffer());
        EXPECT_EQ(piano.storedSound(kTarget), piano.editBuffer());
        EXPECT_EQ(piano.editBuffer().name(), "Night Hall");
        EXPECT_EQ(piano.currentSound(), kTarget);
        EXPECT_EQ(programChanges().size(), 1u) << testing::PrintToString(received());
        // The piano numbers its memories by page of eight: sound 10 is page 1, slot 2.
        EXPECT_EQ(dumpsAndStores(), (std::vector<std::string>{"01 02", "store"}))
            << testing::PrintToString(received());

        // The name is kept in the editor's file of that memory's names.
        const DeviceBank* bank = device().getBank(0x7F7F);
        ASSERT_NE(bank, nullptr);
        const qv::vector<std::string> names =
            ReadUserNames(device().getUserBankFile(0x7F7F), bank->m_name);
        ASSERT_GT(names.size(), size_t(kTarget));
        EXPECT_EQ(names[kTarget], "Night Hall");
    });
}

} // namespace
