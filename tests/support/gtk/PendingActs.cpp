/*
 * Holds condition and act pairs in the order given and polls them with one 10 ms timer, stopped
 * when none is left.
 */
#include "support/gtk/PendingActs.h"

#include <utility>

namespace kvtest {

void PendingActs::once(std::function<bool()> ready, std::function<void()> act) {
    m_waiting.push_back({std::move(ready), std::move(act)});
    if (!m_poll) {
        m_poll = std::make_unique<Timer>();
        m_poll->timeout.connect([this] { poll(); });
    }
    if (!m_poll->isActive())
        m_poll->start(10);
}

void PendingActs::clear() {
    m_waiting.clear();
    m_poll.reset();
}

void PendingActs::poll() {
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (!it->ready())
            continue;
        // Taken out first: the act may run loops in which the timer fires again.
        const std::function<void()> act = std::move(it->act);
        m_waiting.erase(it);
        if (m_waiting.empty())
            m_poll->stop();
        act();
        // The erase ended the iterator and the act may have changed the list, so another ready act
        // waits for a later tick.
        return;
    }
}

} // namespace kvtest
