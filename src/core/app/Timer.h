#pragma once

#include "core/app/Signal.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A periodic timer on the CoreApp queue: while active it emits timeout every
// interval, on the main thread, inside a poll. Expiries follow a fixed grid
// (previous expiry plus the interval), so a late poll fires the missed ones one
// after another and the period never drifts. Built, started, stopped and
// destroyed on the main thread while a CoreApp exists.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    qv::signal<> timeout;

    // (Re)starts with the interval in ms: the first expiry is now plus the
    // interval; 0 or less makes it due at once. A periodic timer with such an
    // interval fires at most once per poll.
    void start(int ms);
    // No further timeout, not even one already due.
    void stop();
    bool isActive() const;
    int interval() const;
    // The time of the next timeout while active.
    std::chrono::steady_clock::time_point expiry() const;

protected:
    // Starts one asynchronous wait for the current expiry time.
    void wait();

private:
    struct Impl;
    static void onExpiry(const std::weak_ptr<Impl>& weak, unsigned generation);
    std::shared_ptr<Impl> m_impl;
};

// A Timer that runs its connected functions once per start.
class SingleShotTimer : public Timer {
public:
    // Adds a slot that stops the timer and then calls fn; connecting twice runs
    // both at each expiry.
    void connect(const std::function<void()>& fn);

private:
    std::vector<qv::scoped_connection> m_connections;
};

namespace qv {

// A flag one thread sleeps on until another sets it or a time-out passes. The
// flag stays set until reset, so a notify before the wait is not lost.
class waiter {
public:
    // True when the flag is set, at once or within ms milliseconds; false on time-out.
    bool wait_condition(int ms);
    void notify();
    void reset();

private:
    std::condition_variable m_cv;
    std::mutex m_mutex;
    bool m_flag = false;
};

} // namespace qv
