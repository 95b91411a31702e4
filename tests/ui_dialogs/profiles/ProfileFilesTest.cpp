/*
 * Checks the rules that turn a typed profile name into a file path, and the file operations that
 * work on such paths. The ProfileNames tests compare strings and paths without creating anything.
 * The ProfileFilesTest tests work on disk in a scratch folder and get their paths from fileFor, so
 * a rule changed in the cleaning also moves the files that they create. The profile folder does
 * not exist at the start of a test, so a test that needs it calls createFolder first.
 */
#include "ui_dialogs/profiles/ProfileFiles.h"
#include "ProfileTestFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kvtest::Names;

using kvtest::ReadText;
using kvtest::Sorted;
using kvtest::WriteText;

// Everything the folder holds, as names.
Names Entries(const std::string& folder) {
    // directory_iterator gives names in no fixed order and leaves out "." and "..", so the sorted
    // list can be compared as a whole. It throws when the folder is missing.
    Names out;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    return Sorted(out);
}

// One typed name and what the cleaning must make of it.
struct CleanCase {
    std::string typed;
    std::string clean;
};

TEST(ProfileNames, CleaningKeepsOnlyWhatAFileNameInsideTheFolderCanHold) {
    // A colon becomes a space and a double quote a single one, while slashes, backslashes and the
    // characters * ? < > | are dropped. Leading dots go and so does trailing white space, but a
    // leading space and a trailing dot stay. "../../etc/passwd" loses its slashes to become
    // "....etcpasswd", then its leading dots, which leaves "etcpasswd". The last case gives its
    // length, 3, because a plain literal would end at the NUL.
    const std::vector<CleanCase> cases = {
        {"Piano", "Piano"},
        {"Pad 2", "Pad 2"},
        {"Split:Layer", "Split Layer"},
        {"say \"hi\"", "say 'hi'"},
        {"a\\b/c*d?e<f>g|h", "abcdefgh"},
        {"Strings \t ", "Strings"},
        {" Lead", " Lead"},
        {"Brass.", "Brass."},
        {"..Brass", "Brass"},
        {".hidden", "hidden"},
        {"", ""},
        {"   ", ""},
        {".", ""},
        {"..", ""},
        {"...", ""},
        {". ", ""},
        {"/", ""},
        {"???", ""},
        {"../../etc/passwd", "etcpasswd"},
        {"..\\..\\config", "config"},
        {"/etc/passwd", "etcpasswd"},
        {std::string("a\0b", 3), "ab"},
    };
    for (const CleanCase& c : cases) {
        // Names the typed text in a failure, since the cases share one expectation.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CleanProfileName(c.typed), c.clean);
    }
}

TEST(ProfileNames, NoNameLeadsOutsideTheFolderOrToAHiddenFile) {
    const ProfileFiles files("/cfg/KV Librarian/Profiles/Sounds");
    // Mixes parent steps, hidden names and forbidden characters that hide dots, such as "|..|",
    // where dropping the bars brings the two dots to the front.
    const Names hostile = {"..",
                           ".",
                           "../x",
                           "../../etc/passwd",
                           "/etc/passwd",
                           "a/../../b",
                           "..\\..\\b",
                           ".prf",
                           ".hidden",
                           "x/.",
                           "~/.bashrc",
                           "..:..",
                           "*/../*",
                           "|..|",
                           "\"..\"",
                           "a\\..\\..",
                           "Piano",
                           "Pad/2",
                           "sub/folder/name",
                           "..."};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        const std::string file = files.fileFor(name);
        // A name that cleans to nothing has no path, so there is nothing to check.
        if (file.empty())
            continue;
        // Resolves any ".." in the text alone, without the disk, so a path that climbs out shows a
        // different parent folder.
        const fs::path path = fs::path(file).lexically_normal();
        EXPECT_EQ(path.parent_path().string(), files.folder());
        EXPECT_EQ(path.extension().string(), ".prf");
        EXPECT_NE(path.filename().string().front(), '.');
        // The path as returned must already be the folder plus one file name. The checks above see
        // the normalized path and would accept a detour that ends in the right place.
        EXPECT_EQ(file, files.folder() + "/" + path.filename().string());
    }
}

TEST(ProfileNames, ANameThatCleansToNothingHasNoFile) {
    const ProfileFiles files("/cfg/p");
    for (const std::string name : {"", " ", "..", ".", "/", "???", "<>|", "./."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fileFor(name), "");
    }
    EXPECT_EQ(files.fileFor("Piano"), "/cfg/p/Piano.prf");
    EXPECT_EQ(files.fileFor("a:b?"), "/cfg/p/a b.prf");
}

TEST(ProfileNames, TheFolderIsBuiltFromTheCleanedProgramAndKind) {
    EXPECT_EQ(ProfileFiles::FolderFor("/cfg", "KV Librarian", "Sounds"),
              "/cfg/KV Librarian/Profiles/Sounds");
    // The colon turns into a space beside the one already there, hence the two spaces, and the
    // slash disappears.
    EXPECT_EQ(ProfileFiles::FolderFor("/cfg", "KV Editor", "Search: names/comments"),
              "/cfg/KV Editor/Profiles/Search  namescomments");
    // A kind that cleans to nothing adds no component and leaves no slash at the end.
    EXPECT_EQ(ProfileFiles::FolderFor("/cfg", "KV Editor", "../.."), "/cfg/KV Editor/Profiles");
    EXPECT_EQ(ProfileFiles::FolderFor("/cfg", "KV Editor", ""), "/cfg/KV Editor/Profiles");
}

TEST(ProfileNames, TheNameOfAFileIsItsTitle) {
    EXPECT_EQ(ProfileFiles::nameOf("/cfg/p/Warm Pad.prf"), "Warm Pad");
    // Only the last extension is taken off, so a dot inside the name survives.
    EXPECT_EQ(ProfileFiles::nameOf("/cfg/p/v1.2.prf"), "v1.2");
}

class ProfileFilesTest : public testing::Test {
protected:
    std::string file(const std::string& name) const { return files.fileFor(name); }

    ScratchFolder scratch;
    // Built from scratch, so it has to be declared after it: members are initialized in order of
    // declaration.
    ProfileFiles files{scratch / "KV Librarian/Profiles/Sounds"};
};

TEST_F(ProfileFilesTest, CreatingTheFolderMakesItsMissingParents) {
    EXPECT_FALSE(fs::exists(files.folder()));
    files.createFolder();
    EXPECT_TRUE(fs::is_directory(files.folder()));
    // A second call on an existing folder must do no harm.
    files.createFolder();
    EXPECT_TRUE(fs::is_directory(files.folder()));
}

TEST_F(ProfileFilesTest, AMissingFolderListsNoNames) {
    EXPECT_TRUE(files.names().empty());
}

TEST_F(ProfileFilesTest, TheListHoldsTheProfileFilesThatLeadBackToThemselves) {
    files.createFolder();
    // A file is listed when its title leads back to that same file. ".old.prf" is not: its title
    // ".old" would clean to "old" and so mean "old.prf". The ending is compared with its case,
    // which leaves out "Upper.PRF".
    for (const std::string name :
         {"Piano.prf", "Pad 2.prf", "notes.txt", ".prf", ".old.prf", "Upper.PRF", "Piano.prf.bak"})
        WriteText(files.folder() + "/" + name, "x");
    // Has the right ending but is a folder, so it must not be listed.
    fs::create_directory(files.folder() + "/Folder.prf");
    EXPECT_EQ(Sorted(files.names()), (Names{"Pad 2", "Piano"}));
}

TEST_F(ProfileFilesTest, PreparingCreatesANewFileEmptyAndLeavesAnOldOneWhole) {
    files.createFolder();
    // Stops the test on failure, because file_size below throws when there is no file.
    ASSERT_TRUE(ProfileFiles::prepare(file("Piano")));
    EXPECT_TRUE(ProfileFiles::exists(file("Piano")));
    EXPECT_EQ(fs::file_size(file("Piano")), 0u);
    WriteText(file("Piano"), "old profile");
    ASSERT_TRUE(ProfileFiles::prepare(file("Piano")));
    EXPECT_EQ(ReadText(file("Piano")), "old profile");
    // Written to a temporary and renamed, the probe's temporary removed: nothing else is left.
    EXPECT_EQ(Entries(files.folder()), (Names{"Piano.prf"}));
}

TEST_F(ProfileFilesTest, PreparingFailsWhereAFolderStandsOrTheFolderIsMissing) {
    // The folder does not exist yet, and prepare does not create it.
    EXPECT_FALSE(ProfileFiles::prepare(file("Piano")));
    files.createFolder();
    fs::create_directory(file("Piano"));
    // The file inside shows later that the folder was neither replaced nor emptied.
    WriteText(file("Piano") + "/inside", "kept");
    EXPECT_FALSE(ProfileFiles::prepare(file("Piano")));
    EXPECT_EQ(ReadText(file("Piano") + "/inside"), "kept");
    // A failed attempt must not leave its temporary behind either.
    EXPECT_EQ(Entries(files.folder()), (Names{"Piano.prf"}));
    EXPECT_FALSE(ProfileFiles::prepare(""));
}

TEST_F(ProfileFilesTest, OnlyARegularFileCountsAsASavedProfile) {
    files.createFolder();
    EXPECT_FALSE(ProfileFiles::exists(file("Piano")));
    EXPECT_FALSE(ProfileFiles::exists(""));
    fs::create_directory(file("Piano"));
    EXPECT_FALSE(ProfileFiles::exists(file("Piano")));
    // An empty file counts as saved, which matters because prepare creates new profiles empty.
    WriteText(file("Pad"), "");
    EXPECT_TRUE(ProfileFiles::exists(file("Pad")));
}

TEST_F(ProfileFilesTest, RemovingDeletesTheFileAndSucceedsWhenNothingIsThere) {
    files.createFolder();
    WriteText(file("Piano"), "x");
    EXPECT_TRUE(ProfileFiles::remove(file("Piano")));
    EXPECT_FALSE(fs::exists(file("Piano")));
    // The file is already gone: the wanted state is reached, so this is a success.
    EXPECT_TRUE(ProfileFiles::remove(file("Piano")));
}

TEST_F(ProfileFilesTest, RemovingALinkLeavesItsTarget) {
    files.createFolder();
    const std::string target = scratch / "elsewhere.txt";
    WriteText(target, "kept");
    fs::create_symlink(target, file("Linked"));
    EXPECT_TRUE(ProfileFiles::remove(file("Linked")));
    // symlink_status looks at the link itself. A plain exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file("Linked"))));
    EXPECT_EQ(ReadText(target), "kept");
}

TEST_F(ProfileFilesTest, RemovingFailsWhereAFolderStandsEvenAnEmptyOne) {
    files.createFolder();
    // The empty folder is a case of its own, since std::filesystem::remove would delete it as
    // readily as a file.
    fs::create_directory(file("Empty"));
    fs::create_directory(file("Full"));
    WriteText(file("Full") + "/inside", "kept");
    EXPECT_FALSE(ProfileFiles::remove(file("Empty")));
    EXPECT_FALSE(ProfileFiles::remove(file("Full")));
    EXPECT_TRUE(fs::is_directory(file("Empty")));
    EXPECT_EQ(ReadText(file("Full") + "/inside"), "kept");
}

} // namespace
