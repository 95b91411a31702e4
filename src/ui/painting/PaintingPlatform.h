#pragma once

#include "core/values/Buffer.h"
#include "ui/painting/Image.h"
#include "ui/painting/PainterBackend.h"
#include "ui/painting/TextPlatform.h"

#include <cstdint>
#include <memory>
#include <span>

namespace ui {

// The platform's painting services: painter backends, the text engine and image decoding.
// The program's start-up installs the platform's implementation once, before any painter is
// made or text measured; tests install fakes.
class PaintingPlatform {
public:
    virtual ~PaintingPlatform() = default;
    // The backend of a new painter, not yet bound to a surface.
    virtual std::unique_ptr<PainterBackend> createPainterBackend() = 0;
    virtual TextPlatform& text() = 0;
    // Decoded pixels of image file bytes, scaled down to maxWidth pixels wide when wider
    // (0: no limit); null when they are not an image the platform reads.
    virtual std::unique_ptr<ImageRaster> decodeImage(const Buffer& bytes, int maxWidth) = 0;
    // A raster of width x height pixels of straight RGBA bytes, rows top to bottom.
    virtual std::unique_ptr<ImageRaster> rasterFromRgba(int width, int height,
                                                        std::span<const uint8_t> rgba) = 0;
    // The platform's folder (0) or generic document (1) icon, size pixels wide; null when it
    // has none.
    virtual std::unique_ptr<ImageRaster> stockIcon(int stock, int size) = 0;
};

// Installs the platform (not owned; null removes it) and forgets cached text measurements and
// registered font files.
// Without a platform, painters draw nothing and texts measure 0.
void SetPlatformPainting(PaintingPlatform* platform);
PaintingPlatform* GetPlatformPainting();

} // namespace ui
