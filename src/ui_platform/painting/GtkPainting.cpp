#include "ui_platform/painting/GtkPainting.h"
#include "ui_platform/painting/InstallPainting.h"

#include "core/files/ResourceFiles.h"
#include "ui/painting/TextMetrics.h"
#include "ui_platform/painting/CairoImages.h"
#include "ui_platform/painting/CairoPainter.h"

namespace ui {

std::unique_ptr<PainterBackend> GtkPaintingPlatform::createPainterBackend() {
    return std::make_unique<CairoPainterBackend>(m_text);
}

std::unique_ptr<ImageRaster> GtkPaintingPlatform::decodeImage(const Buffer& bytes) {
    return DecodeImage(bytes);
}

void InstallGtkPainting() {
    static GtkPaintingPlatform platform;
    if (GetPlatformPainting() == &platform)
        return;
    SetPlatformPainting(&platform);
    RegisterFontFile(res::Inter_VariableFont_slnt_wght_ttf);
}

} // namespace ui
