#include "core/app/Processes.h"
#include "core/files/QvFile.h"
#include "core/values/Archive.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A started program (xdg-open, the editor) lives on after the document that was open at the
// moment is closed: it must not hold the file.
TEST(StartedPrograms, InheritNoDescriptorOfTheStartingProgram) {
    ScratchFolder folder;
    const std::string document = folder / "document.allkv";
    std::ofstream(document) << "sounds";
    qv::file opened(document, "rb");
    ASSERT_TRUE(opened.is_open());
    Archive reading;
    ASSERT_TRUE(reading.readFile(document));
    // As a library that knows nothing of started programs might open it.
    const int plain = ::open(document.c_str(), O_RDONLY);
    ASSERT_GE(plain, 0);

    const std::string listing = folder / "listing.txt";
    const int status = SpawnProgram(
        {"/bin/sh", "-c", "for fd in /proc/$$/fd/*; do readlink \"$fd\" || true; done > \"$1\"",
         "sh", listing},
        true);
    ::close(plain);
    ASSERT_EQ(status, 0);
    const std::string held = ReadText(listing);
    EXPECT_NE(held.find("listing.txt"), std::string::npos) << held;
    EXPECT_EQ(held.find("document.allkv"), std::string::npos) << held;
}

TEST(StartedPrograms, FilesOpenCloseOnExec) {
    ScratchFolder folder;
    const std::string document = folder / "document.allkv";
    for (const char* mode : {"wb", "rb", "ab", "r+b"}) {
        SCOPED_TRACE(mode);
        qv::file opened(document, mode);
        ASSERT_TRUE(opened.is_open());
        EXPECT_NE(::fcntl(::fileno(opened.get()), F_GETFD) & FD_CLOEXEC, 0);
    }
}

// The watcher learns how the program ended, after it ended, without the starter waiting.
TEST(StartedPrograms, AWatchedProgramReportsHowItEnded) {
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Shared with the watcher, which may outlive a test that gave up on it.
        auto ended = std::make_shared<std::promise<int>>();
        std::future<int> status = ended->get_future();
        ASSERT_TRUE(SpawnWatched({"/bin/sh", "-c", c.script},
                                 [ended](int code) { ended->set_value(code); }));
        ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(status.get(), c.status);
    }
    EXPECT_FALSE(SpawnWatched({"/nonexistent/program"}, [](int) { ADD_FAILURE() << "called"; }));
}

} // namespace
