#pragma once

#include <vector>

namespace qv {

// Maps x from 0 to 1 onto low to high along an exponential curve that passes through
// low + (high - low) * slope at x = 0.5; a slope of 0.5 is (nearly) straight. A slope of
// exactly 0 or 1 is taken as 2^-23 or 1 - 2^-23.
double exp_transform(double x, double low, double high, double slope);

// The normalised curve of exp_transform, sampled at resolution + 1 points from x = 0 to 1.
class exp_table {
public:
    void set_slope(double slope);
    const std::vector<double>& table() const { return m_table; }
    int resolution() const { return m_resolution; }

private:
    std::vector<double> m_table;
    int m_resolution = 0;
};

// low + (high - low) * 10^((1 - x) * decibels / 20).
double db_transform(double x, double low, double high, double decibels);

// Maps a MIDI velocity (clamped to 0 to 127) onto 0 to 1: 0.5 for 63 and 64, an exponential
// curve from 10^-2.4 to 0.45 below and from 0.55 to 1 - 10^-2.4 above.
double velo_m(int velocity);

} // namespace qv
