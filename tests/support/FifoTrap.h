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
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool readerWaited = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (changed.wait_for(lock, kLimit, [&] { return done; }))
                return;
            while (!done) {
                lock.unlock();
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    readerWaited = true;
                    ::close(fd);
                }
                lock.lock();
                // A pause between tries, so that the watchdog does not spin while a slow call
                // goes on; it decides nothing.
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
        return !readerWaited;
    }

private:
    std::string m_path;
    bool m_made = false;
};
