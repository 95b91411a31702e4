#include "ui/layout/LayoutSizes.h"

namespace ui {

namespace {

uint64_t g_measurements = 0;

} // namespace

uint64_t LayoutMeasurements() {
    return g_measurements;
}

void CountLayoutMeasurement() {
    ++g_measurements;
}

} // namespace ui
