/*
 * Copies the Piano section of one sound and pastes it into another through the window's commands,
 * then compares the piano's edit buffer with what it held before. The fixture stores both sounds
 * on the simulated piano and selects the first before run() opens the window, so the copy starts
 * from that one. Each scenario copies, moves on with selectB() and then pastes, in that order.
 */
#include "EditorE2e.h"

#include "device_kv/KvSoundMap.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "support/piano/KvPianoSound.h"
#include "ui/commands/Command.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvtest::KvPianoSound;

class CopyPasteE2e : public kvtest::EditorE2e {
protected:
    CopyPasteE2e() {
        piano.edit(KV_TX_PROGRAMS, 1);
        KvPianoSound a = KvPianoSound::Factory(1);
        a.setName("Sound A");
        piano.setSound(kA, a);
        KvPianoSound b = KvPianoSound::Factory(4);
        b.setName("Sound B");
        // The Piano's detail block too must differ between the two sounds.
        for (uint32_t address = 0x501000; address < 0x501100; ++address) {
            const std::optional<int> value = a.value(address);
            if (!value)
                continue;
            // One more than A's value, or one less where the first change left B equal to A: if
            // 127 were the highest value taken, B would get 126. The first value that ends up
            // different is enough, so the loop stops there.
            b.setValue(address, *value + 1);
            if (b.value(address) == value)
                b.setValue(address, *value - 1);
            if (b.value(address) != value)
                break;
        }
        piano.setSound(kB, b);
        piano.selectSound(kA);
    }
    // The blocks in which the sounds differ, by address.
    static std::vector<uint32_t> differing(const KvPianoSound& x, const KvPianoSound& y) {
        // The result follows the ascending order of kBlocks, so it compares directly with a sorted
        // list. BlockIndex can be dereferenced because kBlocks holds only addresses for which it
        // has a value.
        std::vector<uint32_t> blocks;
        for (uint32_t address : kBlocks)
            if (x.block(*KvPianoSound::BlockIndex(address)) !=
                y.block(*KvPianoSound::BlockIndex(address)))
                blocks.push_back(address);
        return blocks;
    }
    // Sound B selected on the piano, which the window follows.
    void selectB(VorelEdit& window) {
        piano.selectSound(kB);
        // The patch number is 0x7F7F00 plus the sound, 0x7F7F02 here. The name is awaited as well,
        // so that a paste starts with B's data in the window and no transfer still running.
        ASSERT_TRUE(until([&] { return uint32_t(window.patchEdit()->patch()) == 0x7F7F00 + kB; }));
        ASSERT_TRUE(until([&] { return window.soundName() == "Sound B"; }));
        ASSERT_TRUE(piano.waitIdle());
    }

    static constexpr int kA = 1, kB = 2;
    static constexpr uint32_t kPianoBlocks[] = {0x500000, 0x501000};
    static inline const std::vector<uint32_t> kBlocks = [] {
        std::vector<uint32_t> all;
        for (uint32_t address = 0; address < 0x800000; address += 0x100)
            if (KvPianoSound::BlockIndex(address))
                all.push_back(address);
        return all;
    }();
};

// The Piano section copied from one sound and pasted into another changes only the Piano's
// blocks of the other.
TEST_F(CopyPasteE2e, APastedPianoSectionChangesOnlyThePianoBlocks) {
    const std::vector<uint32_t> piano2(std::begin(kPianoBlocks), std::end(kPianoBlocks));
    // The Piano section has two blocks, so a third difference must lie outside it. Without one, a
    // paste of the whole sound would pass too.
    ASSERT_GT(differing(piano.sound(kA), piano.sound(kB)).size(), 2u)
        << "the two sounds must differ beyond the Piano section";
    run([&](VorelEdit& window) {
        ASSERT_EQ(window.soundName(), "Sound A");
        window.onCommand(17);
        ASSERT_TRUE(window.command(2017)->enabled);
        selectB(window);
        // Taken after B is selected, so the differences are the paste's alone.
        const KvPianoSound before = piano.editBuffer();
        window.onCommand(2017);
        ASSERT_TRUE(piano.waitIdle());
        const KvPianoSound after = piano.editBuffer();
        EXPECT_EQ(differing(before, after), piano2);
        // A changed block alone would not show where its data came from; this compares it with the
        // stored sound A.
        for (uint32_t address : kPianoBlocks)
            EXPECT_EQ(after.block(*KvPianoSound::BlockIndex(address)),
                      piano.sound(kA).block(*KvPianoSound::BlockIndex(address)))
                << std::hex << address;
    });
}

// A sound that comes back cut short during the paste is not sent back: the edit buffer stays.
TEST_F(CopyPasteE2e, APasteOverACutShortSoundSendsNothing) {
    run([&](VorelEdit& window) {
        window.onCommand(17);
        selectB(window);
        const KvPianoSound before = piano.editBuffer();
        piano.clearLog();
        // Set only after selectB(), whose own read of the sound must arrive whole.
        piano.truncate(3);
        answerBox(ui::ModalOk);
        window.onCommand(2017);
        ASSERT_TRUE(piano.waitIdle());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("Could not receive the whole sound: nothing was pasted"),
                  std::string::npos)
            << said[0];
        EXPECT_TRUE(dumpsAndStores().empty()) << testing::PrintToString(received());
        EXPECT_EQ(piano.editBuffer(), before);
    });
}

} // namespace
