// KV Editor as a user starts it: its window, its end, and a second launch on the same desktop
// session, which hands its file to the running editor and ends.
#include "apps/ProgramProcess.h"
#include "support/TestApp.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const kvtest::Program kEditor{KV_EDITOR_PROGRAM, KV_LSAN_SUPPRESSIONS};
const std::string kTitle = "KV Editor";

TEST(EditorProgram, OpensItsWindowAndEndsWithZeroWhenTheWindowIsClosed) {
    kvtest::ScopedUserFolders folders;
    kvtest::ProgramProcess program(kEditor, {});
    ASSERT_TRUE(program.started());
    const unsigned long window = kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs);
    ASSERT_NE(window, 0ul) << "no window named " << kTitle << " appeared";
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
}

TEST(EditorProgram, ASecondLaunchHandsItsFileToTheRunningEditorAndEnds) {
    kvtest::ScopedUserFolders folders;
    kvtest::TempDir files;
    const std::string path = files.path() + "/handover.kvsound";
    std::ofstream(path, std::ios::binary) << std::string("\xF0\x43\x00\xF7", 4);
    kvtest::SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no session bus could be started";

    kvtest::ProgramProcess first(kEditor, {}, bus.address());
    const unsigned long window = kvtest::FindViewableWindow(kTitle, kvtest::kReplyMs);
    ASSERT_NE(window, 0ul);

    kvtest::ProgramProcess second(kEditor, {path}, bus.address());
    EXPECT_EQ(second.waitForExit(kvtest::kReplyMs), 0)
        << "the second launch handed its file over and ended";
    // No piano answers here: the running editor, opening the file, says so in a box of its
    // own (the second launch opened no window of its own before it ended).
    const unsigned long box = kvtest::FindOtherViewableWindow(kTitle, window, kvtest::kReplyMs);
    ASSERT_NE(box, 0ul) << "the running editor did not take the file";
    kvtest::SendDeleteRequest(box);
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(first.waitForExit(kvtest::kReplyMs), 0);
}

} // namespace
