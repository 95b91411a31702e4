#include "VorelLibFixture.h"
#include "apps/librarian/VorelLib.h"
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace {

// The commands whose state the idle rules decide, and the Keyboard.
const int kRuled[] = {4,  5,  6,  12, 13, 14, 16, 22, 23, 25, 26, 28, 29, 31, 32, 35, 36, 38,
                      39, 41, 42, 44, 45, 46, 47, 49, 50, 51, 54, 55, 57, 60, 61, 63, 65};

class VorelLibIdleTest : public VorelLibTest {
protected:
    // A Sound Library window whose list shows the given number of patches with data.
    VorelLib* soundsWith(int patches) {
        VorelLib* window = started(2);
        auto* sounds = static_cast<PatchGroup*>(window->library());
        const uint8_t message[] = {0xF0, 0x43, 0x10, 0x01, 0xF7};
        for (int i = 0; i < patches; ++i)
            sounds->addPatchDump(nullptr)->push_back(Sysex(message));
        window->updateView(true);
        return window;
    }
};

struct IdleCase {
    const char* name;
    std::function<VorelLib*()> arrange;
    // Every other ruled command is expected enabled, and visible.
    std::set<int> disabled;
    std::set<int> hidden;
};

TEST_F(VorelLibIdleTest, CommandStatesFollowTheWindow) {
    const IdleCase cases[] = {
        {"no library shown, with undo history",
         [this] {
             VorelLib* window = soundsWith(1);
             window->setDocumentModified(true);
             window->undoCheck();
             window->onFileClose();
             return window;
         },
         {4,  22, 23, 25, 26, 28, 29, 31, 32, 35, 36, 38, 39, 41,
          42, 45, 46, 47, 49, 50, 51, 54, 55, 57, 60, 61, 63},
         {5, 6, 12, 13, 14, 16, 44}},
        {"sound library, no row selected",
         [this] { return soundsWith(1); },
         {22, 23, 31, 35, 38, 39, 41, 42, 45, 46, 47, 49, 50, 51, 54, 55, 57, 60, 61, 63},
         {12, 13, 14, 35, 38, 39, 41, 42, 45, 46, 47, 51, 54, 55, 57, 60, 61}},
        {"sound library, two patches selected",
         [this] {
             VorelLib* window = soundsWith(2);
             window->list()->selectAll();
             return window;
         },
         {22, 23, 31, 39, 50, 51, 63},
         {12, 13, 14, 39, 41, 42, 44, 51}},
        {"live set bank, an empty row selected",
         [this] {
             VorelLib* window = started(1);
             window->list()->childRequest(0);
             window->setCurSel(0);
             return window;
         },
         {22, 23, 35, 38, 41, 47, 49, 50, 51, 54, 55, 57, 60, 61},
         {44}},
        {"live set root, clipboard filled in another window",
         [this] {
             VorelLib* source = soundsWith(1);
             source->list()->selectAll();
             source->onCommand(49);
             return started(1);
         },
         {22, 23, 35, 36, 38, 39, 41, 42, 45, 46, 47, 49, 51, 54, 55, 57, 60, 61, 63},
         {44}},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        VorelLib::m_clipboard.clear();
        VorelLib* window = c.arrange();
        window->onIdle();
        for (int id : kRuled) {
            SCOPED_TRACE(id);
            const ui::Command* command = window->command(id);
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->enabled, !c.disabled.contains(id));
            EXPECT_EQ(command->visible, !c.hidden.contains(id));
        }
        EXPECT_FALSE(window->command(65)->checked);
    }
}

} // namespace
