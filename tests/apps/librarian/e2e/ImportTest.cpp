/*
 * Imports three files one after another into the same slot of a received live set, with the file
 * panel answered by the test. One file is a sound the piano can use and two are refused. Each case
 * checks the list of names and what the message box said, and starts from the list the case before
 * it left.
 */
#include "LibrarianE2e.h"

#include "core/files/Files.h"
#include "device_kv/Vorel.h"
#include "library/views/VoicesListView.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "support/ui/AnsweringFilePanels.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class ImportE2e : public kvtest::LibrarianE2e {
protected:
    // Writes the bytes unchanged in binary mode and returns the path. The temporary stream closes
    // at the end of the statement, so the file is complete before its path is used.
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    ScratchFolder folder;
    kvtest::AnsweringFilePanels panels;
};

// A sound file of the piano's own goes into the current slot; a file of another maker's
// instrument and a text file add nothing, and a box names them.
TEST_F(ImportE2e, ASoundFileFillsTheCurrentSlotAndOtherFilesAddNothing) {
    kvtest::KvPianoSound sound = kvtest::KvPianoSound::Factory(2);
    sound.setName("Imported Bell");
    // Spells out in text the same bytes that reset.syx holds in binary, so the two cases differ in
    // form and not in message.
    const std::string text = "F0 41 10 42 12 40 00 7F 00 41 F7\n";
    const struct {
        const char* what;
        std::string path;
        bool adds;
    } cases[] = {
        {"the piano's sound", file("bell.kvsound", sound.dump(Vorel::EDIT_BUFFER)), true},
        {"another maker's message",
         file("reset.syx", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
         false},
        {"a text file", file("notes.txt", std::vector<uint8_t>(text.begin(), text.end())), false},
    };
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Read anew for each case, because the first import stays in slot 20 and the refused
            // files must leave it there.
            Names expected = shownNames(window);
            ASSERT_EQ(expected.size(), 160u);
            if (c.adds)
                expected[20] = "Imported Bell";
            window.list()->setCurSel(20, {20});
            panels.requests.clear();
            panels.answers = {c.path};
            said.clear();
            // Set up before the command that raises the box, and only where one is expected.
            if (!c.adds)
                answerBox(ui::ModalOk);
            window.onCommand(58);
            ASSERT_EQ(panels.requests.size(), 1u);
            EXPECT_EQ(panels.requests[0].title, "Import Sounds");
            EXPECT_EQ(shownNames(window), expected);
            if (c.adds)
                EXPECT_TRUE(said.empty());
            else
                EXPECT_EQ(said, (Names{"Not all of the chosen files were imported|" +
                                       GetFileName(c.path) + ": not a sound of this piano"}));
        }
    });
}

} // namespace
