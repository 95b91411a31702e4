#include "apps/ProgramProcess.h"
#include "support/TestApp.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const kvtest::Program kLibrarian{KV_LIBRARIAN_PROGRAM, KV_LSAN_SUPPRESSIONS};
// With no file to open the librarian starts on a new Live Set Library, which names the window.
const std::string kTitle = "Live Set Library";

TEST(LibrarianProgram, OpensItsWindowAndEndsWithZeroWhenTheWindowIsClosed) {
    kvtest::ScopedUserFolders folders;
    kvtest::ProgramProcess program(kLibrarian, {});
    ASSERT_TRUE(program.started());
    const unsigned long window = kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs);
    ASSERT_NE(window, 0ul) << "no window named " << kTitle << " appeared";
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

// A desktop session ends its programs with SIGTERM: an unchanged library closes and the
// program ends as if its last window were closed.
TEST(LibrarianProgram, EndsWithZeroOnSigterm) {
    kvtest::ScopedUserFolders folders;
    kvtest::ProgramProcess program(kLibrarian, {});
    ASSERT_NE(kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs), 0ul);
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

// The files under a folder and its subfolders, by path.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            files.push_back(entry.path().string());
    return files;
}

// Under a file-size limit (ulimit -f, limits.conf's fsize) below the size of the shipped font,
// which each start copies into the temporary folder, that copy fails as a write fails: the
// program runs with what it has, leaves no part of the copy behind and ends as usual.
TEST(LibrarianProgram, RunsUnderAFileSizeLimitBelowTheFontsSize) {
    constexpr long long kLimit = 1 << 20;
    kvtest::ScopedUserFolders folders;
    kvtest::ProgramProcess program(kLibrarian, {}, {}, kLimit);
    ASSERT_TRUE(program.started());
    ASSERT_NE(kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs), 0ul)
        << "no window; the program ended with " << program.waitForExit(0);
    const std::vector<std::string> left = FilesBelow(folders.runtimeDir());
    EXPECT_TRUE(std::ranges::none_of(left, [](const std::string& path) {
        return path.find(".part") != std::string::npos || path.find("font_") != std::string::npos;
    })) << testing::PrintToString(left);
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

// Pressed in order and released in reverse, as a user types a shortcut.
void TypeKeys(std::initializer_list<unsigned long> keysyms) {
    for (const unsigned long key : keysyms)
        kvtest::FakeKey(key, true);
    for (auto key = std::rbegin(keysyms); key != std::rend(keysyms); ++key)
        kvtest::FakeKey(*key, false);
}

// The build tree lays the programs out as the install does, so that Editors > KV Editor finds
// the real editor beside the librarian's executable and starts it.
TEST(LibrarianProgram, StartsTheEditorLyingBesideIt) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::ScopedUserFolders folders;
    // The editor started inherits the bus, so it registers there and not beside a test's own.
    kvtest::SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no session bus could be started";
    kvtest::ProgramProcess program(kLibrarian, {}, bus.address());
    const unsigned long window = kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs);
    ASSERT_NE(window, 0ul);

    kvtest::FocusWindow(window);
    TypeKeys({XK_Alt_L, XK_d}); // E_ditors
    TypeKeys({XK_e});           // KV _Editor
    const unsigned long editor = kvtest::FindViewableWindow("KV Editor", kvtest::kReplyMs);
    ASSERT_NE(editor, 0ul) << "the editor did not start";
    const long editorProcess = kvtest::WindowProcessId(editor);
    ASSERT_GT(editorProcess, 0);
    kvtest::SendDeleteRequest(editor);
    // Gone for good before the test ends: a running editor would be found by name by the
    // librarian tests that follow.
    EXPECT_TRUE(kvtest::WaitUntilEnded(pid_t(editorProcess), kvtest::kReplyMs));
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

} // namespace
