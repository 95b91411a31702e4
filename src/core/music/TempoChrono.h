#pragma once

#include <absl/container/inlined_vector.h>

#include <chrono>

// Tap-tempo meter: keeps the last N accepted intervals between taps. An interval of zero or
// of more than 12 seconds is not accepted, so the first tap only starts the measure.
class TempoChrono {
public:
    using Clock = std::chrono::steady_clock;

    // A meter keeping the last `intervals` intervals (below 1 counts as 1).
    explicit TempoChrono(int intervals);

    // Forgets both tap times and all intervals.
    void reset();
    // Registers a tap now; the tempo of the last interval in beats per minute, or 0 when the
    // interval was not accepted.
    double instant_tempo();
    // The same with the time of the tap given.
    double instant_tempo(Clock::time_point now);
    // 60 divided by the mean of the stored intervals; -1 when none is stored.
    double average_tempo() const;

private:
    static constexpr double kLongestInterval = 12.0;

    Clock::time_point m_lastTap{};
    Clock::time_point m_previousTap{};
    absl::InlinedVector<double, 16> m_intervals;
    int m_start = 0;
    int m_write = 0;
    bool m_full = false;
};
