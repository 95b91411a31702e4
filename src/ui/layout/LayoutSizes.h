#pragma once

#include <cstdint>

namespace ui {

// How many default sizes the box layouts have measured since the program started. Main thread
// only; tests and benchmarks compare it.
uint64_t LayoutMeasurements();
// Counts one measurement.
void CountLayoutMeasurement();

} // namespace ui
