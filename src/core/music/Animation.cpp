/*
 * Moves linearly between the two ends, weighted by the curve's output. Until start has picked a
 * curve, step can only return the end value.
 */
#include "core/music/Animation.h"

void Animation::start(int type, double from, double to, double duration) {
    m_function = qv::easing(type);
    m_from = from;
    m_to = to;
    m_duration = duration;
    m_elapsed = 0.0;
    m_running = true;
}

double Animation::step(double timeStep) {
    m_elapsed += timeStep;
    // With a duration of 0 and no negative step, this returns before the division below.
    if (m_function == nullptr || m_elapsed >= m_duration) {
        m_running = false;
        return m_to;
    }
    return m_from + (m_to - m_from) * m_function(m_elapsed / m_duration);
}
