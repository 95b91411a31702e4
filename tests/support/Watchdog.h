#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kvtest {

// Runs the call on this thread with a watchdog beside it, for a test of code that must not wait
// for something outside the program (a writer to a named pipe, a lease given up): once the call
// has run for the limit, the watchdog calls rescue every few milliseconds until the call has
// returned, so that a call that does wait is set free and the test ends either way. The verdict
// is rescue's answer, whether it found the call waiting and freed it. A rescue that can see the
// wait itself (a reader waiting on a named pipe) never takes a call that is merely slow on a
// loaded machine for one that waits; one that cannot (a lease, whose break a slow call may not
// have started yet) makes the limit a one-sided bound, which its caller keeps wide. True when no
// rescue freed the call.
inline bool ReturnsUnrescued(const std::function<void()>& call, std::chrono::seconds limit,
                             const std::function<bool()>& rescue) {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool rescued = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (changed.wait_for(lock, limit, [&] { return done; }))
            return;
        while (!done) {
            lock.unlock();
            const bool freed = rescue();
            lock.lock();
            rescued = rescued || freed;
            // A pause between tries, so that the watchdog does not spin while a slow call goes
            // on; it decides nothing.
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
    return !rescued;
}

} // namespace kvtest
