/*
 * Checks that saving a file either replaces it whole or leaves the old one as it was, with no
 * temporary file left behind. The tests save, then compare the target's bytes and often the
 * folder's listing too, since a leftover would show only there. Failures are brought about with
 * unusable paths and with a limit on file size. One test uses AtomicFile directly to separate its
 * steps: open, write to its stream, commit.
 */
#include "core/files/AtomicWrite.h"
#include "support/FileSizeLimit.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly. A file that can't be opened also gives empty text,
// so a test expecting an empty file must check that it exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Sorted because a folder is listed in no fixed order. Hidden files count too, so a temporary file
// would show under any name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWrite : public testing::Test {
protected:
    ScratchFolder m_folder;
    // Built from m_folder, which must stay declared first.
    std::string m_path = m_folder / "settings.txt";
};

TEST_F(AtomicWrite, CreatesANewFileWithExactlyTheBytes) {
    // The explicit length is needed to get past the NUL in the middle: a, NUL, b, newline, c.
    const std::string bytes("a\0b\nc", 5);
    ASSERT_TRUE(WriteFileAtomically(m_path, bytes));
    EXPECT_EQ(Slurp(m_path), bytes);
    EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicWrite, ReplacesAnExistingFileWholeAndKeepsItsPermissions) {
    // Much longer than its replacement, so writing over it in place without cutting it would leave
    // x's after "short".
    ASSERT_TRUE(WriteFileAtomically(m_path, std::string(10000, 'x')));
    // An unusual mode, so that the check below can tell a kept mode from the one a new file would
    // normally get.
    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(m_path, "short"));
    EXPECT_EQ(Slurp(m_path), "short");
    struct stat st {};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicWrite, WritesEmptyFiles) {
    ASSERT_TRUE(WriteFileAtomically(m_path, "old"));
    ASSERT_TRUE(WriteFileAtomically(m_path, ""));
    EXPECT_TRUE(fs::exists(m_path));
    EXPECT_EQ(fs::file_size(m_path), 0u);
}

TEST_F(AtomicWrite, FailsWithoutTouchingAnythingWhenTheFolderIsMissingOrThePathIsAFolder) {
    // A missing folder, an empty path and a path ending in a slash each leave no place or no name
    // for the file.
    EXPECT_FALSE(WriteFileAtomically(m_folder / "missing/settings.txt", "x"));
    EXPECT_FALSE(WriteFileAtomically("", "x"));
    EXPECT_FALSE(WriteFileAtomically(m_folder / "sub/", "x"));
    fs::create_directory(m_folder / "sub");
    ASSERT_TRUE(WriteFileAtomically(m_folder / "sub/inner", "keep"));
    // A folder already holds the target name; it must survive with the file inside it.
    EXPECT_FALSE(WriteFileAtomically(m_folder / "sub", "x"));
    EXPECT_EQ(Slurp(m_folder / "sub/inner"), "keep");
    EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{"sub"});
}

TEST_F(AtomicWrite, KeepsTheOldFileWholeWhenTheDiskRefusesTheWrite) {
    ASSERT_TRUE(WriteFileAtomically(m_path, "old contents"));
    // A file-size limit makes the write fail half-way, as a full disk would.
    bool written = true;
    {
        // The limit of 4096 bytes stops the 100000-byte write early. It ends with the block, so
        // the checks after it run without the limit.
        kvtest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        written = WriteFileAtomically(m_path, std::string(100000, 'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(Slurp(m_path), "old contents");
    EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{"settings.txt"});
}

// Every write is taken into the stream's buffer; the disk refuses the bytes only at the flush
// before the rename. The new file cannot be completed, so the old one stays.
TEST_F(AtomicWrite, KeepsTheOldFileWholeWhenTheFinalFlushFails) {
    ASSERT_TRUE(WriteFileAtomically(m_path, "old contents"));
    const std::string bytes(1000, 'n');
    // Declared before the file object because the stream uses it until it is closed.
    char buffer[4096];
    bool committed = true;
    {
        AtomicFile out;
        ASSERT_TRUE(out.open(m_path));
        // The buffer must be set before anything else is done with the stream. Its 4096 bytes hold
        // all 1000, so fwrite succeeds in full and the limit of 100 is met only at the flush.
        ASSERT_EQ(std::setvbuf(out.file(), buffer, _IOFBF, sizeof buffer), 0);
        kvtest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out.file()), bytes.size());
        committed = out.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(Slurp(m_path), "old contents");
    // Looked at after the file object has ended, when the temporary file must be gone.
    EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicWrite, WritesThroughALinkAndKeepsTheLink) {
    ASSERT_TRUE(WriteFileAtomically(m_path, "old"));
    const std::string link = m_folder / "link.txt";
    fs::create_symlink(m_path, link);
    // Renaming onto the link's own path would put a regular file in its place, so the save has to
    // go to the file the link points to.
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(m_path), "new");
}

// The longest names a folder takes (255 bytes) save as any other: the temporary file beside the
// target must not be named after it.
TEST_F(AtomicWrite, ReplacesFilesWhoseNamesReachTheLengthLimit) {
    for (const size_t length : {240, 250, 255}) {
        SCOPED_TRACE(length);
        // The ending takes 6 bytes, so the whole name has exactly the wanted length: for 255, 249
        // letters and ".allkv".
        const std::string name = std::string(length - 6, 'n') + ".allkv";
        const std::string path = m_folder / name;
        ASSERT_TRUE(WriteFileAtomically(path, "first"));
        ASSERT_TRUE(WriteFileAtomically(path, "second"));
        EXPECT_EQ(Slurp(path), "second");
        EXPECT_EQ(Names(m_folder.path()), std::vector<std::string>{name});
        // The next round expects its own file to be the only one in the folder.
        fs::remove(path);
    }
}

TEST_F(AtomicWrite, WritesARelativePathInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(m_folder.path());
    const bool written = WriteFileAtomically("plain.txt", "here");
    // The current folder belongs to the whole process. It is put back before any check, so a
    // failed check can't leave it changed.
    fs::current_path(before);
    EXPECT_TRUE(written);
    EXPECT_EQ(Slurp(m_folder / "plain.txt"), "here");
}

} // namespace
