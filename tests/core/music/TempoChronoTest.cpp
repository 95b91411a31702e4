/*
 * Feeds taps at chosen times to a tempo meter and checks the tempo of the latest interval and the
 * average over the kept ones. The fixture passes explicit time points, so its results do not
 * depend on how fast the test runs. An instant tempo of 0 means no interval was counted, an
 * average of -1 that none is kept.
 */
#include "core/music/TempoChrono.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class TempoChronoTaps : public testing::Test {
protected:
    // Taps at the given offset from an arbitrary start well after the clock's zero.
    double tapAt(std::chrono::milliseconds offset) {
        return m_meter.instant_tempo(TempoChrono::Clock::time_point{} + 1000s + offset);
    }
    TempoChrono m_meter{6};
};

TEST_F(TempoChronoTaps, FirstTapOnlyStartsTheMeasure) {
    EXPECT_EQ(tapAt(0ms), 0.0);
    EXPECT_EQ(m_meter.average_tempo(), -1.0);
}

TEST_F(TempoChronoTaps, HalfSecondTapsGive120) {
    tapAt(0ms);
    for (int i = 1; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(tapAt(i * 500ms), 120.0);
    EXPECT_DOUBLE_EQ(m_meter.average_tempo(), 120.0);
}

TEST_F(TempoChronoTaps, LongPauseIsNotCountedAndKeepsTheIntervals) {
    tapAt(0ms);
    tapAt(500ms);
    tapAt(1500ms); // 60 bpm
    // The mean is taken over interval lengths, not tempos: 0.5 s and 1 s average 0.75 s, and 60 /
    // 0.75 = 80, not 90.
    EXPECT_DOUBLE_EQ(m_meter.average_tempo(), 80.0);
    EXPECT_EQ(tapAt(14500ms), 0.0);
    EXPECT_DOUBLE_EQ(m_meter.average_tempo(), 80.0);
    EXPECT_DOUBLE_EQ(tapAt(15000ms), 120.0); // measures again from the paused tap
}

TEST_F(TempoChronoTaps, SameInstantIsNotCounted) {
    tapAt(0ms);
    EXPECT_EQ(tapAt(0ms), 0.0);
    EXPECT_EQ(m_meter.average_tempo(), -1.0);
}

TEST_F(TempoChronoTaps, AverageCountsOnlyTheLastSixIntervals) {
    tapAt(0ms);
    tapAt(1000ms); // 60 bpm, pushed out by the next six
    std::chrono::milliseconds t = 1000ms;
    for (int i = 0; i < 6; ++i) {
        t += 500ms;
        tapAt(t);
    }
    EXPECT_DOUBLE_EQ(m_meter.average_tempo(), 120.0);
    t += 250ms; // 240 bpm replaces the oldest half-second interval
    tapAt(t);
    // That is 2.75 s over six intervals, about 130.9 bpm.
    EXPECT_DOUBLE_EQ(m_meter.average_tempo(), 60.0 / ((5 * 0.5 + 0.25) / 6));
}

TEST_F(TempoChronoTaps, ResetForgetsEverything) {
    tapAt(0ms);
    tapAt(500ms);
    m_meter.reset();
    EXPECT_EQ(m_meter.average_tempo(), -1.0);
    EXPECT_EQ(tapAt(1000ms), 0.0);
}

TEST(TempoChrono, CapacityBelowOneKeepsOneInterval) {
    TempoChrono meter(0);
    const auto start = TempoChrono::Clock::time_point{} + 1000s;
    meter.instant_tempo(start);
    meter.instant_tempo(start + 1s);
    meter.instant_tempo(start + 1500ms);
    // With the first interval of 1 s still kept, this would be 80.
    EXPECT_DOUBLE_EQ(meter.average_tempo(), 120.0);
}

TEST(TempoChrono, MeasuresWithTheSteadyClock) {
    TempoChrono meter(6);
    EXPECT_EQ(meter.instant_tempo(), 0.0);
    // Two calls may fall on the same clock instant, which gives 0.
    EXPECT_GE(meter.instant_tempo(), 0.0);
}

} // namespace
