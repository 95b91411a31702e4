#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe (FIFO) at a path, for the tests of code that must refuse it: opened for reading
// the usual way, it waits in the kernel until some program opens it for writing.
class FifoTrap {
public:
    // How long a call may take before it counts as waiting for a writer. Refusing the FIFO takes
    // no time at all; the bound only ends a test of code that does wait.
    static constexpr std::chrono::seconds kLimit{10};

    explicit FifoTrap(std::string path) : m_path(std::move(path)) {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
    }

    bool made() const { return m_made; }
    const std::string& path() const { return m_path; }

    // Runs the call on this thread. True when it returned by itself; false when it still ran
    // after kLimit, and then a watchdog plays the writer (opens and closes the writing end, as
    // often as it takes) until the call has returned, so the test ends either way.
    bool returnsWithoutAWriter(const std::function<void()>& call) {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool released = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (changed.wait_for(lock, kLimit, [&] { return done; }))
                return;
            released = true;
            while (!done) {
                lock.unlock();
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                lock.lock();
                changed.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; });
            }
        });
        call();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        changed.notify_all();
        watchdog.join();
        return !released;
    }

private:
    std::string m_path;
    bool m_made = false;
};
