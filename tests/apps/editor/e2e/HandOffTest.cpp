#include "EditorE2e.h"

#include "device_kv/Vorel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "support/piano/KvPianoSound.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HandOffE2e : public kvtest::EditorE2e {
protected:
    // A sound file as the librarian hands it over, named for the patch.
    std::string handedSound(const std::string& title) const {
        kvtest::KvPianoSound sound = kvtest::KvPianoSound::Factory(2);
        sound.setName("Handed Over");
        return writeFile(title + ".kvsound", sound.dump(Vorel::EDIT_BUFFER));
    }
    struct Case {
        const char* title;
        int selected;       // the piano's sound afterwards; -1: as before
        bool programChange; // one reached the piano
        uint32_t shown;     // the selector's patch
    };
    void handOver(const Case& c) {
        answerBox(ui::ModalOk);
        const std::string file = handedSound(c.title);
        const int before = piano.currentSound();
        run(
            [&](VorelEdit& window) {
                EXPECT_EQ(window.soundName(), "Handed Over");
                EXPECT_EQ(uint32_t(window.patchEdit()->patch()), c.shown);
            },
            file);
        EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
        EXPECT_EQ(piano.currentSound(), c.selected < 0 ? before : c.selected);
        EXPECT_EQ(piano.editBuffer().name(), "Handed Over");
        EXPECT_EQ(programChanges().empty(), !c.programChange) << testing::PrintToString(received());
        EXPECT_EQ(dumpsAndStores(), std::vector<std::string>{"7F 00"})
            << testing::PrintToString(received());
        // Selected first, then sent, then read back.
        const int change = firstReceived([](const std::string& l) { return l[0] == 'C'; });
        const int dump = firstReceived(
            [](const std::string& l) { return l.rfind("F0 43 00 7F 1C 00 04 08 0E", 0) == 0; });
        ASSERT_GE(dump, 0);
        const std::vector<std::string> lines = received();
        EXPECT_TRUE(std::any_of(lines.begin() + dump, lines.end(), [](const std::string& l) {
            return l.rfind("F0 43 2", 0) == 0;
        })) << testing::PrintToString(lines);
        if (c.programChange)
            EXPECT_LT(change, dump);
    }
    // The position of the first received line that passes, or -1.
    template <typename F>
    int firstReceived(F pass) const {
        const std::vector<std::string> lines = received();
        const auto it = std::ranges::find_if(lines, pass);
        return it == lines.end() ? -1 : int(it - lines.begin());
    }
};

// A sound handed over for a user sound selects that sound on the piano, goes into its edit
// buffer and is read back from there; for no patch (16777215) nothing is selected.
TEST_F(HandOffE2e, AHandedOverSoundGoesToTheEditBufferAfterItsSoundIsSelected) {
    handOver({"patchedit_8355589_a1", 5, true, 0x7F7F05});
}

TEST_F(HandOffE2e, AHandedOverSoundForNoPatchSelectsNothing) {
    handOver({"patchedit_16777215_a1", -1, false, Patch::kNone});
}

// An update request re-reads the edit buffer and never reads the file that carries it.
TEST_F(HandOffE2e, AnUpdateRereadsTheEditBufferWithoutReadingTheFile) {
    const std::string file = writeFile("--update_b2", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o'});
    answerBox(ui::ModalOk);
    run(
        [&](VorelEdit& window) {
            EXPECT_EQ(window.soundName(), piano.editBuffer().name());
            EXPECT_EQ(uint32_t(window.patchEdit()->patch()), Patch::kNone);
        },
        file);
    EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
    EXPECT_TRUE(dumpsAndStores().empty()) << testing::PrintToString(received());
    EXPECT_TRUE(programChanges().empty()) << testing::PrintToString(received());
    EXPECT_FALSE(bulkRequests().empty()) << testing::PrintToString(received());
}

} // namespace
