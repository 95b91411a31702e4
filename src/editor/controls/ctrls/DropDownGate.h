#pragma once

#include <chrono>

// Keeps a control's drop-down menu from opening again on the click that just closed it: each
// opening and each closing is stamped, and an opening within 50 ms of the last stamp is
// refused.
class DropDownGate {
public:
    using Clock = std::chrono::steady_clock;

    // Stamps the time; true when the menu may open (the previous stamp is 50 ms old or more).
    bool open(Clock::time_point now) {
        stamp(now);
        return m_last - m_previous >= kPause;
    }
    // Stamps a menu's closing.
    void stamp(Clock::time_point now) {
        m_previous = m_last;
        m_last = now;
    }

private:
    static constexpr auto kPause = std::chrono::milliseconds(50);
    Clock::time_point m_last{};
    Clock::time_point m_previous{};
};
