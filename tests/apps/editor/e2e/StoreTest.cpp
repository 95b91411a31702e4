#include "EditorE2e.h"

#include "device_kv/Vorel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/ScenarioSteps.h"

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

} // namespace
