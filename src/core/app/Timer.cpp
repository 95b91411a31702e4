#include "core/app/Timer.h"

#include "core/app/CoreApp.h"
#include "core/app/CoreAppPrivate.h"

#include <asio/steady_timer.hpp>

using Clock = std::chrono::steady_clock;

struct Timer::Impl {
    explicit Impl(CoreAppPrivate& q) : queue(q), timer(q.context()) {}
    CoreAppPrivate& queue;
    asio::steady_timer timer;
    Timer* owner = nullptr;
    bool active = false;
    int interval = 0;
    Clock::time_point expiry{};
    // Bumped by every new wait and by stop: a completion that carries an older
    // number was overtaken, even if asio had already queued it as a success.
    unsigned generation = 0;
};

namespace {

Clock::time_point SaturatingAdd(Clock::time_point t, int ms) {
    if (ms <= 0)
        return t;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(ms));
    if (t > Clock::time_point::max() - step)
        return Clock::time_point::max();
    return t + step;
}

} // namespace

Timer::Timer() : m_impl(std::make_shared<Impl>(CoreApp::instance()->queue())) {
    m_impl->owner = this;
}

Timer::~Timer() {
    m_impl->owner = nullptr;
    stop();
}

void Timer::start(int ms) {
    m_impl->interval = ms;
    m_impl->active = true;
    m_impl->expiry = SaturatingAdd(Clock::now(), ms);
    wait();
}

void Timer::stop() {
    m_impl->active = false;
    ++m_impl->generation;
    m_impl->timer.cancel();
}

bool Timer::isActive() const {
    return m_impl->active;
}

int Timer::interval() const {
    return m_impl->interval;
}

Clock::time_point Timer::expiry() const {
    return m_impl->expiry;
}

void Timer::wait() {
    const unsigned generation = ++m_impl->generation;
    m_impl->timer.expires_at(m_impl->expiry);
    m_impl->timer.async_wait(
        [weak = std::weak_ptr<Impl>(m_impl), generation](const asio::error_code& ec) {
            if (!ec)
                onExpiry(weak, generation);
        });
}

void Timer::onExpiry(const std::weak_ptr<Impl>& weak, unsigned generation) {
    // Holding the state keeps it valid even when a slot destroys the timer.
    auto impl = weak.lock();
    if (!impl || !impl->owner || !impl->active || impl->generation != generation)
        return;
    const auto expired = impl->expiry;
    impl->owner->timeout();
    if (!impl->owner || !impl->active)
        return;
    impl->expiry = SaturatingAdd(expired, impl->interval);
    // Expiries missed before this poll began fire one after another now; a
    // later one is armed at the next poll, or a handler slower than the
    // interval (or no interval at all) would keep one poll going for ever.
    if (impl->interval > 0 && impl->expiry <= impl->queue.pollStart()) {
        impl->owner->wait();
        return;
    }
    const unsigned next = ++impl->generation;
    impl->timer.cancel();
    impl->queue.deferToNextPoll([weak, next] {
        auto state = weak.lock();
        if (state && state->owner && state->active && state->generation == next)
            state->owner->wait();
    });
}

void SingleShotTimer::connect(const std::function<void()>& fn) {
    m_connections.emplace_back(timeout.connect([this, fn] {
        stop();
        fn();
    }));
}

namespace qv {

bool waiter::wait_condition(int ms) {
    std::unique_lock lock(m_mutex);
    if (m_flag)
        return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
    m_cv.wait_until(lock, deadline, [this] { return m_flag; });
    return m_flag;
}

void waiter::notify() {
    {
        std::lock_guard lock(m_mutex);
        m_flag = true;
    }
    m_cv.notify_one();
}

void waiter::reset() {
    std::lock_guard lock(m_mutex);
    m_flag = false;
}

} // namespace qv
