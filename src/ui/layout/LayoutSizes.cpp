#include "ui/layout/LayoutSizes.h"

namespace ui {

namespace {

// Starts at 1: a kept size of revision 0 was never measured.
uint64_t g_revision = 1;
uint64_t g_measurements = 0;

} // namespace

void LayoutSizesChanged() {
    ++g_revision;
}

uint64_t LayoutMeasurements() {
    return g_measurements;
}

uint64_t KeptSize::Revision() {
    return g_revision;
}

void KeptSize::Counted() {
    ++g_measurements;
}

} // namespace ui
