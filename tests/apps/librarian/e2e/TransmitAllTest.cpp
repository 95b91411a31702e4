/*
 * Fills three separated slots of the user group, transmits the group with one command, and
 * compares the messages sent, the piano's current and stored sounds, and the run's final position.
 */
#include "LibrarianE2e.h"

#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TransmitAllE2e = kvtest::LibrarianE2e;

// Only the slots that hold a sound are sent, each to its own place, and the piano is told once
// to store them.
TEST_F(TransmitAllE2e, SendsTheFilledSlotsThenStoresOnce) {
    run([&](VorelLib& window) {
        PatchGroup& group = userGroup(window);
        for (int slot : {0, 2, 4})
            group.patchDumpAt(slot)->copyPatchDump(
                *sound(slot + 1, "Sent " + std::to_string(slot)));
        window.updateView(false);
        prompts.ticks = {0};

        window.onCommand(31);
        ASSERT_TRUE(transfersEnded());

        EXPECT_EQ(dumpsAndStores(), (std::vector<std::string>{"00 00", "00 02", "00 04", "store"}));
        for (int slot : {0, 2, 4}) {
            EXPECT_EQ(piano.sound(slot).name(), "Sent " + std::to_string(slot));
            EXPECT_EQ(piano.storedSound(slot).name(), "Sent " + std::to_string(slot));
        }
        // The gaps between the filled slots keep their factory sounds, so no later sound was moved
        // down to close them.
        for (int slot : {1, 3})
            EXPECT_EQ(piano.sound(slot), kvtest::KvPianoSound::Factory(slot)) << slot;
        ASSERT_EQ(runs.size(), 1u);
        // The position counts sounds sent, so it ends at 3 although the last filled slot is 4.
        EXPECT_EQ(runs[0]->pos, 3);
        EXPECT_FALSE(window.isDocumentModified()) << "a transmit leaves the document as it was";
    });
}

} // namespace
