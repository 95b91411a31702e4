#pragma once

#include "support/SessionBus.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvtest {

// How long a test waits for the program to show a window or to end: a started ASan build on a
// loaded machine takes many seconds; the wait ends as soon as the answer comes.
constexpr int kReplyMs = 120000;

// A program of the build: its executable and the leak-check suppressions of what the desktop
// libraries keep to the end.
struct Program {
    std::string path;
    std::string lsanSuppressions;
};

// The program started as a user starts it, with the arguments, on the test's display and, when
// busAddress is not empty, on that session bus; with the system's default handling of the
// file-size signal, and with a fileSizeLimit in bytes, under that limit on the
// files it writes (as `ulimit -f` or limits.conf's fsize set it). Killed at destruction when it
// still runs.
class ProgramProcess {
public:
    ProgramProcess(const Program& program, const std::vector<std::string>& args,
                   const std::string& busAddress = {},
                   std::optional<long long> fileSizeLimit = std::nullopt);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // The program's process id while it runs (0 once it has ended or been reaped).
    pid_t pid() const { return m_pid; }
    // Waits up to timeoutMs for the program to end: its exit status, or -1 when it was killed
    // (also after the time ran out) or never started.
    int waitForExit(int timeoutMs);

private:
    pid_t m_pid = 0;
};

// Waits up to timeoutMs for a process that is not the test's child (one a program started) to
// end; true once it has ended, also when its parent has yet to reap it.
bool WaitUntilEnded(pid_t pid, int timeoutMs);

} // namespace kvtest
