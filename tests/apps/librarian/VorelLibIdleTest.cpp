#include "VorelLibFixture.h"
#include "apps/librarian/VorelLib.h"
#include "core/values/Document.h"
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "support/LeaseHolder.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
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

    ScratchFolder folder;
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

namespace {

// While a load runs the window shows no library: every command that cannot act until the file
// has landed greys at once, as the rules grey any command that cannot act, while the menus keep
// their shape (Close stays, so that the load can be left). The loaded file then rules again.
TEST_F(VorelLibIdleTest, CommandsThatCannotActWhileALoadRunsAreGreyed) {
    VorelLib::m_clipboard.clear();
    VorelLib* window = soundsWith(2);
    window->list()->selectAll();
    window->onCommand(49); // Copy: Paste has something to paste
    window->onIdle();
    const std::string source = folder / "source.slibkv";
    ASSERT_TRUE(window->document()->toFile(source));
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file comes from a program that lets it go only when the test says so: the load waits.
    const std::string leased = folder / "leased.slibkv";
    LeaseHolder holder(leased, bytes, LeaseHolder::GivesUp::WhenAsked);
    ASSERT_TRUE(holder.holds()) << "no write lease on a file in " << folder.path();
    std::set<int> ruled(std::begin(kRuled), std::end(kRuled));
    ruled.insert(58); // Import
    for (int id : {25, 26, 28, 29, 32, 50, 58})
        ASSERT_TRUE(window->command(id)->enabled) << id << " before the load";
    std::map<int, bool> visible;
    for (int id : ruled)
        visible[id] = window->command(id)->visible;

    window->openDocument(leased);
    ASSERT_TRUE(holder.told(std::chrono::milliseconds(kvtest::kAnswerMs)));
    kvtest::PumpOnce();
    ASSERT_TRUE(window->isLoading());
    std::set<int> enabled;
    std::set<int> shownOtherwise;
    for (int id : ruled) {
        if (window->command(id)->enabled)
            enabled.insert(id);
        if (window->command(id)->visible != visible[id])
            shownOtherwise.insert(id);
    }
    // Save As and the exports write the document the window had, Close ends the load.
    EXPECT_EQ(enabled, (std::set<int>{5, 6, 12, 13, 14, 16, 65}));
    EXPECT_TRUE(shownOtherwise.empty()) << testing::PrintToString(shownOtherwise);

    holder.letGo();
    ASSERT_TRUE(kvtest::PumpUntil([window] { return !window->isLoading(); }, kvtest::kAnswerMs));
    EXPECT_EQ(window->filePath(), leased);
    for (int id : {25, 26, 28, 29, 32, 50, 58})
        EXPECT_TRUE(window->command(id)->enabled) << id;
    VorelLib::m_clipboard.clear();
}

} // namespace
