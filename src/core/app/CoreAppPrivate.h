#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <vector>

// The event queue behind CoreApp: an asio io_context held busy by a work
// guard, so that a poll with nothing queued simply returns. Handlers still
// queued when it is destroyed are destroyed without being run. The toolkit's
// own private part derives from it.
class CoreAppPrivate {
public:
    CoreAppPrivate();
    virtual ~CoreAppPrivate();
    CoreAppPrivate(const CoreAppPrivate&) = delete;
    CoreAppPrivate& operator=(const CoreAppPrivate&) = delete;

    asio::io_context& context() { return m_context; }

    // Queues fn at the start of the next poll, not within the current one
    // (main thread only). A periodic timer with no interval re-arms this way so
    // that one poll always ends.
    void deferToNextPoll(std::function<void()> fn) { m_nextPoll.push_back(std::move(fn)); }

    // Runs every ready handler without waiting; throws what a handler throws.
    void poll();
    // When the poll now running began.
    std::chrono::steady_clock::time_point pollStart() const { return m_pollStart; }

private:
    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_guard;
    std::vector<std::function<void()>> m_nextPoll;
    std::chrono::steady_clock::time_point m_pollStart{};
};
