#include "LibrarianE2e.h"

#include "core/files/Files.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ExportE2e : public kvtest::LibrarianE2e {};

// The text export and the three sequencer exports each write the file the save prompt names,
// with the names the received live set holds.
TEST_F(ExportE2e, EachExportWritesTheNamedFileWithTheLibrarysNames) {
    kvtest::KvPianoSound sound = piano.sound(77);
    sound.setName("Marsh Bells");
    piano.setSound(77, sound);
    ScratchFolder folder;
    const struct {
        int command;
        const char* file;
        const char* filter;
    } cases[] = {{16, "names.txt", "Text Files (*.txt)"},
                 {12, "cubase.txt", "Patch Script Files (*.txt)"},
                 {13, "sonar.ins", "Instrument Definition Files (*.ins)"},
                 {14, "dp.midnam", "Midnam Files (*.midnam)"}};
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            prompts.asked.clear();
            prompts.answer = folder / c.file;
            window.onCommand(c.command);
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].rfind(std::string("save ") + c.filter + " | ", 0), 0u)
                << prompts.asked[0];
            const std::string written = qv::file_to_string(prompts.answer);
            EXPECT_NE(written.find("Marsh Bells"), std::string::npos);
            EXPECT_NE(written.find(piano.sound(3).name()), std::string::npos);
        }
    });
    // The names document has its device types beside it; nothing else is left in the folder.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files.push_back(entry.path().extension().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".ins", ".middev", ".midnam", ".txt", ".txt"}));
}

} // namespace
