/*
 * Computes thirty easing curves as stateless functions of the progress t and hands them out by
 * number through easing. The polynomial curves share three power helpers that differ only in the
 * exponent, and the other two bounce curves are built from easeOutBounce. Each two-sided curve
 * runs a half-size copy of its one-sided shapes on either side of t = 0.5. Only the exponential
 * and elastic curves test for an end of the range, so callers should keep t between 0 and 1.
 */
#include "core/music/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
// About 2.5949. The larger factor belongs to the two-sided back curve alone.
constexpr double kBackInOut = kBack * 1.525;

double Power(double t, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

double InPower(double t, int n) {
    return Power(t, n);
}
double OutPower(double t, int n) {
    // The in-curve turned by half a circle: for t = 0.5 and n = 2 it gives 1 - 0.25 = 0.75.
    return 1.0 - Power(1.0 - t, n);
}
double InOutPower(double t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

} // namespace

double easeInSine(double t) {
    return 1.0 - std::cos(t * kPi / 2.0);
}
double easeOutSine(double t) {
    return std::sin(t * kPi / 2.0);
}
double easeInOutSine(double t) {
    return -(std::cos(kPi * t) - 1.0) / 2.0;
}
double easeInQuad(double t) {
    return InPower(t, 2);
}
double easeOutQuad(double t) {
    return OutPower(t, 2);
}
double easeInOutQuad(double t) {
    return InOutPower(t, 2);
}
double easeInCubic(double t) {
    return InPower(t, 3);
}
double easeOutCubic(double t) {
    return OutPower(t, 3);
}
double easeInOutCubic(double t) {
    return InOutPower(t, 3);
}
double easeInQuart(double t) {
    return InPower(t, 4);
}
double easeOutQuart(double t) {
    return OutPower(t, 4);
}
double easeInOutQuart(double t) {
    return InOutPower(t, 4);
}
double easeInQuint(double t) {
    return InPower(t, 5);
}
double easeOutQuint(double t) {
    return OutPower(t, 5);
}
double easeInOutQuint(double t) {
    return InOutPower(t, 5);
}

double easeInExpo(double t) {
    // The power is still 2^-10, about 0.001, at t = 0, so the start has to be set to 0 explicitly.
    // easeOutExpo has the same gap at t = 1.
    return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
}
double easeOutExpo(double t) {
    return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}
double easeInOutExpo(double t) {
    if (t <= 0.0 || t >= 1.0)
        return t <= 0.0 ? 0.0 : 1.0;
    return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                   : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
}

double easeInCirc(double t) {
    // A t beyond 1 makes the root's argument negative and the result NaN.
    return 1.0 - std::sqrt(1.0 - t * t);
}
double easeOutCirc(double t) {
    return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
}
double easeInOutCirc(double t) {
    return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                   : (std::sqrt(1.0 - Power(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
}

double easeInBack(double t) {
    // Dips below 0 before rising: t = 0.5 gives about -0.088, so an animated value briefly moves
    // past its starting end.
    return (kBack + 1.0) * t * t * t - kBack * t * t;
}
double easeOutBack(double t) {
    return 1.0 + (kBack + 1.0) * Power(t - 1.0, 3) + kBack * Power(t - 1.0, 2);
}
double easeInOutBack(double t) {
    return t < 0.5
               ? (Power(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
               : (Power(2.0 * t - 2.0, 2) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) +
                  2.0) /
                     2.0;
}

double easeInElastic(double t) {
    if (t <= 0.0 || t >= 1.0)
        return t <= 0.0 ? 0.0 : 1.0;
    // At t = 1 the sine's argument is -0.75 * 2 pi / 3 = -pi / 2, so the swing would end on 1. At
    // t = 0 a small remainder is left, which the test above removes.
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * kPi / 3.0));
}
double easeOutElastic(double t) {
    if (t <= 0.0 || t >= 1.0)
        return t <= 0.0 ? 0.0 : 1.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
}
double easeInOutElastic(double t) {
    if (t <= 0.0 || t >= 1.0)
        return t <= 0.0 ? 0.0 : 1.0;
    // Both halves use the same sine. At t = 0.5 it is -1, which gives 0.5 from either branch.
    const double s = std::sin((20.0 * t - 11.125) * (2.0 * kPi / 4.5));
    return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                   : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
}

double easeOutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double easeInBounce(double t) {
    return 1.0 - easeOutBounce(1.0 - t);
}
double easeInOutBounce(double t) {
    return t < 0.5 ? (1.0 - easeOutBounce(1.0 - 2.0 * t)) / 2.0
                   : (1.0 + easeOutBounce(2.0 * t - 1.0)) / 2.0;
}

EasingFunction easing(int type) {
    // The type is used directly as the index, so this order must match EasingType. A new curve
    // needs an entry in both places and a larger array size.
    static constexpr std::array<EasingFunction, 30> kFunctions = {
        easeInSine,     easeOutSine,      easeInOutSine, easeInQuad,     easeOutQuad,
        easeInOutQuad,  easeInCubic,      easeOutCubic,  easeInOutCubic, easeInQuart,
        easeOutQuart,   easeInOutQuart,   easeInQuint,   easeOutQuint,   easeInOutQuint,
        easeInExpo,     easeOutExpo,      easeInOutExpo, easeInCirc,     easeOutCirc,
        easeInOutCirc,  easeInBack,       easeOutBack,   easeInOutBack,  easeInElastic,
        easeOutElastic, easeInOutElastic, easeInBounce,  easeOutBounce,  easeInOutBounce};
    if (type < 0 || type >= static_cast<int>(kFunctions.size()))
        return nullptr;
    return kFunctions[static_cast<std::size_t>(type)];
}

} // namespace qv
