/*
 * Checks the numeric curves for changing values: the slope curve and its lookup table, the decibel
 * and velocity scales, the easing functions and the animation that steps along them. The tests pin
 * end points and middle values that can be worked out by hand. The random generator is instead
 * compared number by number with std::mt19937.
 */
#include "core/music/ValueCurves.h"
#include "core/music/Animation.h"
#include "core/music/RandomMT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class ExpTransformSlopes : public testing::TestWithParam<double> {};

TEST_P(ExpTransformSlopes, RunsFromLowToHighThroughTheSlopeAtTheMiddle) {
    const double s = GetParam();
    EXPECT_NEAR(qv::exp_transform(0.0, 10.0, 20.0, s), 10.0, 1e-9);
    EXPECT_NEAR(qv::exp_transform(1.0, 10.0, 20.0, s), 20.0, 1e-9);
    // The slope is the share of the range reached halfway: 0.25 gives 10 + 10 * 0.25 = 12.5.
    EXPECT_NEAR(qv::exp_transform(0.5, 10.0, 20.0, s), 10.0 + 10.0 * s, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpTransformSlopes, testing::Values(0.1, 0.25, 0.5, 0.75, 0.9));

TEST(ExpTransform, ExtremeSlopesStayFinite) {
    for (double s : {0.0, 1.0}) {
        const double y = qv::exp_transform(0.5, 0.0, 1.0, s);
        EXPECT_TRUE(std::isfinite(y)) << s;
        EXPECT_GE(y, 0.0);
        EXPECT_LE(y, 1.0);
    }
}

TEST(ExpTable, HoldsTheCurveAt2049Points) {
    qv::exp_table table;
    table.set_slope(0.25);
    ASSERT_EQ(table.resolution(), 2048);
    // 2048 steps need 2049 points because both ends are stored. Index i holds x = i / 2048, so 512
    // is x = 0.25.
    ASSERT_EQ(table.table().size(), 2049u);
    EXPECT_NEAR(table.table()[0], 0.0, 1e-12);
    EXPECT_NEAR(table.table()[1024], 0.25, 1e-9);
    EXPECT_NEAR(table.table()[2048], 1.0, 1e-12);
    EXPECT_NEAR(table.table()[512], qv::exp_transform(0.25, 0.0, 1.0, 0.25), 1e-12);
}

TEST(DbTransform, ScalesByDecibelsFromTheTop) {
    EXPECT_DOUBLE_EQ(qv::db_transform(1.0, 0.0, 2.0, -60.0), 2.0);
    // At the bottom the full -20 dB applies, a factor of 10^(-20/20) = 0.1, so the top of 2.0
    // drops to 0.2.
    EXPECT_NEAR(qv::db_transform(0.0, 0.0, 2.0, -20.0), 0.2, 1e-12);
}

TEST(VeloM, MapsVelocitiesOntoTheTwoCurves) {
    // This is about 0.004, the factor for -48 dB.
    const double floor = std::pow(10.0, -2.4);
    EXPECT_NEAR(qv::velo_m(0), floor, 1e-12);
    // The two halves mirror each other around 0.5: 62 and 65 add up to 1, as do 0 and 127.
    EXPECT_NEAR(qv::velo_m(62), 0.45, 1e-12);
    EXPECT_EQ(qv::velo_m(63), 0.5);
    EXPECT_EQ(qv::velo_m(64), 0.5);
    EXPECT_NEAR(qv::velo_m(65), 0.55, 1e-12);
    EXPECT_NEAR(qv::velo_m(127), 1.0 - floor, 1e-12);
    for (int v = 1; v < 128; ++v)
        EXPECT_LE(qv::velo_m(v - 1), qv::velo_m(v)) << v;
}

TEST(Easing, EveryTypeRunsFromZeroToOne) {
    for (int type = 0; type < 30; ++type) {
        const qv::EasingFunction f = qv::easing(type);
        ASSERT_NE(f, nullptr) << type;
        EXPECT_NEAR(f(0.0), 0.0, 1e-9) << type;
        EXPECT_NEAR(f(1.0), 1.0, 1e-9) << type;
    }
    EXPECT_EQ(qv::easing(-1), nullptr);
    EXPECT_EQ(qv::easing(30), nullptr);
}

TEST(Easing, TypesComeInTheFixedOrder) {
    EXPECT_EQ(qv::easing(0), &qv::easeInSine);
    EXPECT_EQ(qv::easing(1), &qv::easeOutSine);
    EXPECT_EQ(qv::easing(3), &qv::easeInQuad);
    EXPECT_EQ(qv::easing(qv::EaseInOutBack), &qv::easeInOutBack);
    EXPECT_EQ(qv::easing(29), &qv::easeInOutBounce);
    EXPECT_DOUBLE_EQ(qv::easeInQuad(0.5), 0.25);
    EXPECT_DOUBLE_EQ(qv::easeOutQuad(0.5), 0.75);
    // In the first half the curve is 4 * x^3, so 4 * 0.015625 = 0.0625.
    EXPECT_DOUBLE_EQ(qv::easeInOutCubic(0.25), 0.0625);
}

TEST(Animation, StepsAlongTheCurveAndEndsAtTheTarget) {
    Animation a;
    a.start(qv::EaseInQuad, 10.0, 20.0, 2.0);
    EXPECT_TRUE(a.running());
    // Half the duration has passed, and 0.5 squared is 0.25, so the value is 10 + 0.25 * 10.
    EXPECT_DOUBLE_EQ(a.step(1.0), 12.5);
    EXPECT_DOUBLE_EQ(a.step(1.0), 20.0);
    EXPECT_FALSE(a.running());
}

TEST(Animation, UnknownTypeOrZeroDurationJumpsToTheTarget) {
    Animation a;
    a.start(99, 10.0, 20.0, 2.0);
    EXPECT_EQ(a.step(0.1), 20.0);
    a.start(qv::EaseInQuad, 10.0, 20.0, 0.0);
    EXPECT_EQ(a.step(0.0), 20.0);
}

TEST(RandomMT, MatchesTheReferenceMersenneTwister) {
    RandomMT ours;
    std::mt19937 reference;
    // This is the well-known first output for the default seed 5489, so an unseeded generator has
    // to start from that seed.
    EXPECT_EQ(ours.rand(), 3499211612u);
    // Skips the number already drawn, or the two sequences would be compared one step apart.
    reference();
    for (int i = 1; i < 2000; ++i) // crosses three regenerations of the state
        ASSERT_EQ(ours.rand(), reference()) << i;
    ours.seed(42);
    reference.seed(42);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(ours.rand(), reference()) << i;
}

} // namespace
