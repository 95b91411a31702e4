#pragma once

#include "support/Watchdog.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe (FIFO) at a path, for the tests of code that must refuse it: opened for reading
// the usual way, it waits in the kernel until some program opens it for writing.
class FifoTrap {
public:
    // How long the call runs before the watchdog looks for a reader waiting on the FIFO. The
    // verdict does not rest on it: a call that is merely slow on a loaded machine holds no reader
    // open and passes; the bound only decides when a call that does wait is set free.
    static constexpr std::chrono::seconds kLimit{10};

    explicit FifoTrap(std::string path) : m_path(std::move(path)) {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
    }

    bool made() const { return m_made; }
    const std::string& path() const { return m_path; }

    // Runs the call on this thread. False when the call waited for a writer: once it has run for
    // kLimit, a watchdog plays the writer (opens and closes the writing end, which succeeds only
    // while a reader holds the FIFO open, as one blocked in its open or read does) until the
    // call has returned, so the test ends either way. True when no reader was found waiting.
    bool returnsWithoutAWriter(const std::function<void()>& call) {
        return kvtest::ReturnsUnrescued(call, kLimit, [this] {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return false;
            ::close(fd);
            return true;
        });
    }

private:
    std::string m_path;
    bool m_made = false;
};
