/*
 * Turns the UI scale into whole-number sizes. uixMetric picks a factor by index and truncates its
 * product with the scale, while getMetric reads a fixed table and leaves the scale out.
 */
#include "ui/painting/Scaler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {
namespace {

// Each product truncated toward zero on its own. The factors 3, 7, 27 and 33 multiply in single
// precision, the others in double precision, as the sizes they give were tuned that way.
int SingleTimes(float u, float k) {
    return static_cast<int>(u * k);
}
int DoubleTimes(float u, double k) {
    return static_cast<int>(double(u) * k);
}

} // namespace

int Scaler::lineWidth() const {
    // A scale of 1.9 gives 1; a scale of 0.5 would round down to 0, so the minimum keeps the line
    // visible.
    return std::max(1, static_cast<int>(std::floor(scaleUIX())));
}

int Scaler::uixMetric(UixMetrics m) const {
    const float u = scaleUIX();
    // Doubled before truncating: a scale of 1.5 gives 3, where doubling the truncated scale would
    // give 2.
    const int twice = static_cast<int>(u + u);
    switch (static_cast<int>(m)) {
    case 0:
        return DoubleTimes(u, 28);
    case 1:
        return DoubleTimes(u, 22);
    case 2:
    case 21:
        return SingleTimes(u, 3);
    case 3:
        return twice;
    case 4:
        return DoubleTimes(u, 5.94);
    case 5:
        return static_cast<int>(u);
    case 6:
    case 8:
        return DoubleTimes(u, 2.86);
    case 7:
        return DoubleTimes(u, 2.86) + twice;
    case 9:
        // Each part is truncated before adding: at scale 1.5 this is 6 + 1 + 4 + 3 = 14, while
        // truncating the whole sum would give 15.
        return DoubleTimes(u, 4.4) + static_cast<int>(u) + DoubleTimes(u, 2.86) + twice;
    case 10:
    case 18:
        return DoubleTimes(u, 2.42);
    case 11:
        return DoubleTimes(u, 4.4);
    case 12:
        return SingleTimes(u, 27);
    case 13:
        return SingleTimes(u, 33);
    case 14:
        return DoubleTimes(u, 3.52);
    case 15:
        return DoubleTimes(u, 4.84);
    case 16:
    case 17:
        return DoubleTimes(u, 1.54);
    case 19:
    case 22:
        return DoubleTimes(u, 16.06);
    case 20:
        return SingleTimes(u, 7);
    default:
        return 0;
    }
}

int Scaler::getMetric(Metrics m) const {
    static constexpr std::array<int, 13> fixed = {22, 20, 22, 22, 22, 7, 24,
                                                  21, 22, 90, 60, 25, 25};
    const int index = static_cast<int>(m);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    return index >= 0 && index < int(fixed.size()) ? fixed[size_t(index)] : 0;
}

} // namespace ui
