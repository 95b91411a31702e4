/*
 * Keeps the one platform pointer that painting looks up; each install also drops what was cached
 * under the previous platform.
 */
#include "ui/painting/PaintingPlatform.h"

#include "ui/painting/TextMetrics.h"

namespace ui {
namespace {

PaintingPlatform* g_platform = nullptr;

} // namespace

void SetPlatformPainting(PaintingPlatform* platform) {
    g_platform = platform;
    ClearTextMeasurements();
    ForgetFontFiles();
}

PaintingPlatform* GetPlatformPainting() {
    return g_platform;
}

} // namespace ui
