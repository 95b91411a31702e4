#pragma once

#include "ui/painting/PaintingPlatform.h"
#include "ui_platform/painting/PangoText.h"

namespace ui {

// The painting services of the GTK layer: cairo painters, the pango text engine, image
// decoding through gdk-pixbuf and stock icons from the desktop's icon theme.
class GtkPaintingPlatform final : public PaintingPlatform {
public:
    std::unique_ptr<PainterBackend> createPainterBackend() override;
    TextPlatform& text() override { return m_text; }
    std::unique_ptr<ImageRaster> decodeImage(const Buffer& bytes, int maxWidth) override;
    std::unique_ptr<ImageRaster> rasterFromRgba(int width, int height,
                                                std::span<const uint8_t> rgba) override;
    // "folder" and "text-x-generic" of the default icon theme; null without a display.
    std::unique_ptr<ImageRaster> stockIcon(int stock, int size) override;

    PangoTextPlatform& pango() { return m_text; }

private:
    PangoTextPlatform m_text;
};

} // namespace ui
