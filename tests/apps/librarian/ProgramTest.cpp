#include "apps/ProgramProcess.h"
#include "support/TestApp.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const kvtest::Program kLibrarian{KV_LIBRARIAN_PROGRAM, KV_LSAN_SUPPRESSIONS};

TEST(LibrarianProgram, OpensItsWindowAndEndsWithZeroWhenTheWindowIsClosed) {
    kvtest::ScopedUserFolders folders;
    kvtest::ProgramProcess program(kLibrarian, {});
    ASSERT_TRUE(program.started());
    // With no file to open it starts on a new Live Set Library, which names the window.
    const std::string title = "Live Set Library";
    const unsigned long window = kvtest::FindViewableWindow(title, kvtest::kReplyMs);
    ASSERT_NE(window, 0ul) << "no window named " << title << " appeared";
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

} // namespace
