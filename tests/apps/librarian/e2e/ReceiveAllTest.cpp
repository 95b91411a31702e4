/*
 * Receives the piano's live set with command 32 and checks the same 160 names in the list, in the
 * device's user names file, after command 22 has emptied the list and 23 has refilled it, and in
 * the saved document once reopened. The expected names are read from the simulated piano.
 */
#include "LibrarianE2e.h"

#include "device_kv/Vorel.h"
#include "library/tree/Library.h"
#include "midi/banks/UserNamesFile.h"
#include "midi/device/MidiDevice.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class ReceiveAllE2e : public kvtest::LibrarianE2e {
protected:
    // The piano's names of its user sounds, in program order.
    Names pianoNames() const {
        Names names;
        for (int sound = 0; sound < 160; ++sound)
            names.push_back(piano.sound(sound).name());
        return names;
    }
};

TEST_F(ReceiveAllE2e, LiveSetListsTheSoundsUndoesAndReopensTheSame) {
    // Slot 159 is the last of the 160, so a name of its own there shows that the run got to the
    // end.
    kvtest::KvPianoSound renamed = kvtest::KvPianoSound::Factory(3);
    renamed.setName("Renamed 159");
    piano.setSound(159, renamed);
    ScratchFolder folder;
    const std::string path = folder.path() + "/received.allkv";
    run([&](VorelLib& window) {
        prompts.ticks = {0};
        window.onCommand(32);
        ASSERT_TRUE(transfersEnded());
        openFirstFolder(window);
        const Names expected = pianoNames();
        EXPECT_EQ(expected.back(), "Renamed 159");
        EXPECT_EQ(shownNames(window), expected);
        EXPECT_EQ(ReadUserNames(device().getUserBankFile(Vorel::USER_BANK), "Sounds"), expected);
        EXPECT_TRUE(window.isDocumentModified());

        window.onCommand(22);
        openFirstFolder(window);
        EXPECT_EQ(shownNames(window), Names(160, "(empty)"));

        window.onCommand(23);
        ASSERT_TRUE(window.saveDocument(path));
        EXPECT_FALSE(window.isDocumentModified());
        window.openDocument(path);
        // The folder is opened anew at each look, so the names compared are those of the tree the
        // window holds by then.
        ASSERT_TRUE(until([&] {
            openFirstFolder(window);
            return shownNames(window) == expected;
        }));
    });
}

} // namespace
