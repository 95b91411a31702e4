#pragma once

#include "core/music/Easing.h"

// Moves a value from one end to the other along an easing curve as time steps are added.
class Animation {
public:
    // Picks the curve of the easing type and restarts the elapsed time.
    void start(int type, double from, double to, double duration);
    // Adds the step to the elapsed time and returns the eased value; `to` once the duration
    // has passed (the animation then ends) or when the type named no curve.
    double step(double timeStep);
    bool running() const { return m_running; }

private:
    qv::EasingFunction m_function = nullptr;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_duration = 0.0;
    double m_elapsed = 0.0;
    bool m_running = false;
};
