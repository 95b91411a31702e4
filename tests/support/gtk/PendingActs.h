#pragma once

#include "core/app/Timer.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvtest {

// Acts of a scenario that wait for their moment: each runs once its condition holds, looked at
// every few milliseconds from whatever loop runs then (a modal window's, a menu's). Set one up
// before the command that runs that loop. Made on the running application's queue: a restarted
// application needs the waits cleared.
class PendingActs {
public:
    void once(std::function<bool()> ready, std::function<void()> act);
    // Drops every wait and the timer that looks at them.
    void clear();

private:
    struct Waiting {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void poll();

    std::vector<Waiting> m_waiting;
    std::unique_ptr<Timer> m_poll;
};

} // namespace kvtest
