/*
 * Shapes values along normalised exponential curves that Shape evaluates from a bend k. Curvature
 * derives k from the wanted midpoint, while velo_m uses fixed bends.
 */
#include "core/music/ValueCurves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEpsilon = 1.0 / 8388608.0; // 2^-23

// Solves Shape(k, 0.5) = slope, which gives k = 2 ln((1 - slope) / slope); a slope of 0.25 gives
// about 2.197. The slope must lie within 0 to 1, or the logarithm has no real value.
double Curvature(double slope) {
    if (slope == 0.0)
        slope = kEpsilon;
    else if (slope == 1.0)
        slope = 1.0 - kEpsilon;
    // The exact answer is k = 0, which would make Shape divide 0 by 0.
    if (slope == 0.5)
        return kEpsilon;
    const double root = std::sqrt(1.0 - 4.0 * slope * (1.0 - slope));
    const double numerator = slope < 0.5 ? 1.0 + root : 1.0 - root;
    return 2.0 * std::log(numerator / (2.0 * slope));
}

double Shape(double k, double x) {
    return std::expm1(k * x) / std::expm1(k);
}

} // namespace

namespace qv {

double exp_transform(double x, double low, double high, double slope) {
    return low + (high - low) * Shape(Curvature(slope), x);
}

void exp_table::set_slope(double slope) {
    constexpr int kResolution = 2048;
    const double k = Curvature(slope);
    m_table.resize(kResolution + 1);
    for (int i = 0; i <= kResolution; ++i)
        m_table[static_cast<std::size_t>(i)] = Shape(k, static_cast<double>(i) / kResolution);
    m_resolution = kResolution;
}

double db_transform(double x, double low, double high, double decibels) {
    return low + (high - low) * std::pow(10.0, (1.0 - x) * decibels / 20.0);
}

double velo_m(int velocity) {
    const double v = std::clamp(velocity, 0, 127);
    const double floor = std::pow(10.0, -2.4);
    const double ln16 = std::log(16.0);
    // The opposite bends make the lower part rise quickly at first and the upper part slowly.
    // Velocity 62 reaches 0.45 and 65 starts at 0.55.
    if (v < 63)
        return floor + (0.45 - floor) * Shape(-ln16, v / 62.0);
    if (v > 64)
        return 0.55 + (1.0 - floor - 0.55) * Shape(ln16, (v - 65.0) / 62.0);
    return 0.5;
}

} // namespace qv
