/*
 * Checks how a scaler turns a scale and a metric index into whole pixels, with the scale handed in
 * directly. The line width and the UIX metrics follow the scale, while the plain metrics ignore
 * it. In both sets an index outside the known ones gives 0.
 */
#include "support/ui/RecordingPainter.h"

#include <gtest/gtest.h>

namespace {

int Uix(float scale, int index) {
    return kvtest::FixedScaler(scale).uixMetric(ui::Scaler::UixMetrics(index));
}

} // namespace

TEST(Scaler, LineWidthIsTheScaleRoundedDownAtLeastOne) {
    EXPECT_EQ(kvtest::FixedScaler(0.5f).lineWidth(), 1);
    EXPECT_EQ(kvtest::FixedScaler(1.09f).lineWidth(), 1);
    EXPECT_EQ(kvtest::FixedScaler(1.99f).lineWidth(), 1);
    EXPECT_EQ(kvtest::FixedScaler(2.5f).lineWidth(), 2);
}

TEST(Scaler, ScaledMetricsAtTheDefaultScale) {
    struct Case {
        int index;
        int value;
    };
    // Indices 23 and -1 lie just past either end of the known metrics.
    for (const Case c : {Case{0, 30}, Case{1, 23}, Case{2, 3},   Case{3, 2},   Case{4, 6},
                         Case{5, 1},  Case{6, 3},  Case{7, 5},   Case{8, 3},   Case{9, 10},
                         Case{10, 2}, Case{11, 4}, Case{12, 29}, Case{13, 35}, Case{14, 3},
                         Case{15, 5}, Case{16, 1}, Case{17, 1},  Case{18, 2},  Case{19, 17},
                         Case{20, 7}, Case{21, 3}, Case{22, 17}, Case{23, 0},  Case{-1, 0}})
        EXPECT_EQ(Uix(1.09f, c.index), c.value) << "index " << c.index;
}

// Adding first and cutting once would turn the 15.39 of index 9 into 15 instead of 14, so the
// products can't be merged into one expression.
TEST(Scaler, ScaledMetricsTruncateEachProductOnItsOwn) {
    EXPECT_EQ(Uix(1.5f, 5), 1);
    EXPECT_EQ(Uix(1.5f, 3), 3);
    // 4.4 x 1.5 + 1.5 + 2.86 x 1.5 + 3 = 6.6 + 1.5 + 4.29 + 3: 6 + 1 + 4 + 3.
    EXPECT_EQ(Uix(1.5f, 9), 14);
    EXPECT_EQ(Uix(2.5f, 7), 7 + 5);
}

TEST(Scaler, FixedMetricsAreUnscaled) {
    const int expected[] = {22, 20, 22, 22, 22, 7, 24, 21, 22, 90, 60, 25, 25};
    const kvtest::FixedScaler scaler(2.5f);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(scaler.getMetric(ui::Scaler::Metrics(i)), expected[i]) << "index " << i;
    // Index 13 is the first one past the 13 listed values.
    EXPECT_EQ(scaler.getMetric(ui::Scaler::Metrics(13)), 0);
}
