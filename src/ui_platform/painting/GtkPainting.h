#pragma once

#include "ui/painting/PaintingPlatform.h"
#include "ui_platform/painting/PangoText.h"

namespace ui {

// The painting services of the GTK layer: cairo painters, the pango text engine and image
// decoding through gdk-pixbuf.
class GtkPaintingPlatform final : public PaintingPlatform {
public:
    std::unique_ptr<PainterBackend> createPainterBackend() override;
    TextPlatform& text() override { return m_text; }
    std::unique_ptr<ImageRaster> decodeImage(const Buffer& bytes) override;

    PangoTextPlatform& pango() { return m_text; }

private:
    PangoTextPlatform m_text;
};

} // namespace ui
