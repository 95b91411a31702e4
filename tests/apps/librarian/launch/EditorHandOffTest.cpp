#include "apps/librarian/launch/EditorHandOff.h"

#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EditorHandOffTest : public testing::Test {
protected:
    EditorHandOffTest() {
        dump.push_back(Sysex(std::span(sound).first(5)));
        dump.push_back(Sysex(std::span(sound).subspan(5)));
    }

    // Beside the program's own temporary folder, which goes with the program.
    fs::path handOffFolder() {
        return fs::path(testApp.app().tempFolder()).parent_path() / "editor-hand-off";
    }

    kvtest::TestApp testApp;
    // Two complete messages: the file holds them back to back, nothing before or after.
    const Bytes sound{0xF0, 0x43, 0x10, 0x01, 0xF7, 0xF0, 0x43, 0x20, 0x02, 0x03, 0xF7};
    PatchDump dump;
};

struct NameCase {
    Patch patch;
    const char* name;
};

TEST_F(EditorHandOffTest, APatchEditFileCarriesThePatchNumberAndHoldsTheDumpWhole) {
    const NameCase cases[] = {
        {Patch((3 << 8) | 5), "patchedit_773__[0-9]+-[0-9]+\\.tmp"},      // row 5 of bank 3
        {Patch(Patch::kNone), "patchedit_16777215__[0-9]+-[0-9]+\\.tmp"}, // a type group's patch
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHandOff handOff;
        const std::string path = handOff.writePatchEdit(c.patch, dump);
        EXPECT_EQ(fs::path(path).parent_path(), handOffFolder());
        EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex(c.name)));
        EXPECT_EQ(ReadBytes(path), sound);
    }
}

// The editor reads its file late (the start and the bus hand-off are asynchronous, and it first
// waits for the piano): a second Edit click, or the librarian's end right after one, must not
// take the file away.
TEST_F(EditorHandOffTest, FilesOutliveTheNextWriteTheHandOffAndTheProgram) {
    std::string first, second, marker;
    {
        EditorHandOff handOff;
        first = handOff.writePatchEdit(Patch(5), dump);
        second = handOff.writePatchEdit(Patch(6), dump);
        marker = handOff.writeUpdateMarker();
        EXPECT_NE(first, second);
        EXPECT_TRUE(std::regex_match(fs::path(marker).filename().string(),
                                     std::regex("--update_[0-9]+-[0-9]+\\.tmp")));
        EXPECT_EQ(fs::file_size(marker), 0u);
    }
    EditorHandOff other;
    const std::string fromOther = other.writePatchEdit(Patch(1), dump);
    testApp.shutdown();
    for (const std::string& path : {first, second, fromOther})
        EXPECT_EQ(ReadBytes(path), sound) << path;
    EXPECT_TRUE(fs::exists(marker));
}

// Files no editor read go once they are old, at the next write.
TEST_F(EditorHandOffTest, AWriteRemovesOnlyFilesOlderThanTheKeepingTime) {
    EditorHandOff handOff;
    const std::string old = handOff.writePatchEdit(Patch(5), dump);
    const std::string recent = handOff.writePatchEdit(Patch(6), dump);
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(old, now - EditorHandOff::kKeepTime - std::chrono::minutes(1));
    fs::last_write_time(recent, now - EditorHandOff::kKeepTime + std::chrono::minutes(1));
    const std::string next = handOff.writeUpdateMarker();
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(next));
}

} // namespace
