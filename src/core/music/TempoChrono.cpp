/*
 * Turns tap times into tempos and stores the accepted intervals in a ring. m_write is the next
 * slot to fill; once the ring is full it is also the oldest, and m_start follows it.
 */
#include "core/music/TempoChrono.h"

#include <algorithm>

// At least one slot keeps the modulo in average_tempo from dividing by zero.
TempoChrono::TempoChrono(int intervals)
    : m_intervals(static_cast<std::size_t>(std::max(intervals, 1)), 0.0) {}

void TempoChrono::reset() {
    m_lastTap = {};
    m_previousTap = {};
    std::fill(m_intervals.begin(), m_intervals.end(), 0.0);
    m_start = 0;
    m_write = 0;
    m_full = false;
}

double TempoChrono::instant_tempo() {
    return instant_tempo(Clock::now());
}

double TempoChrono::instant_tempo(Clock::time_point now) {
    // The clock's zero marks "no tap yet", so the first tap never counts, however long
    // the machine has been up.
    const bool firstTap = m_lastTap == Clock::time_point{};
    const double interval = std::chrono::duration<double>(now - m_lastTap).count();
    m_previousTap = m_lastTap;
    // Updated even when the interval is refused, so a tap after a long pause starts a new measure.
    // Intervals stored earlier remain.
    m_lastTap = now;
    if (firstTap || interval <= 0.0 || interval > kLongestInterval)
        return 0.0;
    const int capacity = static_cast<int>(m_intervals.size());
    m_intervals[static_cast<std::size_t>(m_write)] = interval;
    if (++m_write == capacity) {
        m_full = true;
        m_write = 0;
        m_start = 0;
    }
    if (m_full)
        m_start = m_write;
    return 60.0 / interval;
}

double TempoChrono::average_tempo() const {
    const int capacity = static_cast<int>(m_intervals.size());
    const int count = m_full ? capacity : m_write;
    if (count == 0)
        return -1.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += m_intervals[static_cast<std::size_t>((m_start + i) % capacity)];
    // Averages times, not tempos: intervals of 0.5 and 1 second give 60 / 0.75 = 80, not 90.
    return 60.0 / (sum / count);
}
