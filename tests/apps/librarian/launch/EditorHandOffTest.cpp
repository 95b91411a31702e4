#include "apps/librarian/launch/EditorHandOff.h"

#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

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

    // The files of the program's temporary folder.
    std::vector<std::string> tempFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(testApp.app().tempFolder()))
            names.push_back(entry.path().filename().string());
        return names;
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
        {Patch((3 << 8) | 5), "patchedit_773__[0-9]+\\.tmp"},      // row 5 of bank 3
        {Patch(Patch::kNone), "patchedit_16777215__[0-9]+\\.tmp"}, // a type group's patch
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHandOff handOff;
        const std::string path = handOff.writePatchEdit(c.patch, dump);
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(testApp.app().tempFolder()));
        EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex(c.name)));
        // Read while the hand-off still lives, as the editor does.
        EXPECT_EQ(ReadBytes(path), sound);
    }
}

TEST_F(EditorHandOffTest, EachWriteReplacesTheWindowsPreviousFileAndTheLastGoesWithTheHandOff) {
    std::string marker;
    {
        EditorHandOff handOff;
        const std::string first = handOff.writePatchEdit(Patch(5), dump);
        const std::string second = handOff.writePatchEdit(Patch(6), dump);
        EXPECT_NE(first, second);
        EXPECT_FALSE(fs::exists(first));
        EXPECT_EQ(ReadBytes(second), sound);

        marker = handOff.writeUpdateMarker();
        EXPECT_FALSE(fs::exists(second));
        EXPECT_TRUE(std::regex_match(fs::path(marker).filename().string(),
                                     std::regex("--update_[0-9]+\\.tmp")));
        EXPECT_TRUE(fs::exists(marker));
        EXPECT_EQ(fs::file_size(marker), 0u);
        EXPECT_EQ(tempFiles(), std::vector<std::string>{fs::path(marker).filename().string()});
    }
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(EditorHandOffTest, TwoWindowsKeepOneFileEach) {
    EditorHandOff one;
    EditorHandOff two;
    const std::string a = one.writePatchEdit(Patch(1), dump);
    const std::string b = two.writePatchEdit(Patch(1), dump);
    const std::string c = one.writeUpdateMarker();
    EXPECT_NE(a, b);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(ReadBytes(b), sound);
    EXPECT_TRUE(fs::exists(c));
    EXPECT_EQ(tempFiles().size(), 2u);
}

} // namespace
