#include "support/TestApp.h"
#include "support/x11/XWindows.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Waits up to timeoutMs for the child to end; its exit status, or -1 (killed) when it did not.
int WaitForExit(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LibrarianProgram, OpensItsWindowAndEndsWithZeroWhenTheWindowIsClosed) {
    kvtest::ScopedUserFolders folders;
    char program[] = KV_LIBRARIAN_PROGRAM;
    char* argv[] = {program, nullptr};
    // The program's own leak check must not count what the desktop libraries keep to the end,
    // and the program has no accessibility bus to talk to here.
    std::vector<std::string> env = {"LSAN_OPTIONS=suppressions=" KV_LSAN_SUPPRESSIONS,
                                    "NO_AT_BRIDGE=1"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("LSAN_OPTIONS=") && !entry.starts_with("NO_AT_BRIDGE="))
            env.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()), 0);
    // With no file to open it starts on a new Live Set Library, which names the window.
    const std::string title = "Live Set Library";
    const unsigned long window = kvtest::FindViewableWindow(title, 20000);
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "no window named " << title << " appeared";
    }
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(WaitForExit(pid, 20000), 0);
}

} // namespace
