#pragma once

#include "core/values/Buffer.h"
#include "ui/painting/Image.h"
#include "ui/painting/PainterBackend.h"

#include <cairo.h>

#include <memory>

namespace ui {

// Decoded pixels as a cairo ARGB32 image surface (premultiplied), one point per pixel.
class CairoRaster final : public ImageRaster {
public:
    // Takes over the reference to the surface.
    explicit CairoRaster(cairo_surface_t* surface) : m_surface(surface) {}
    ~CairoRaster() override { cairo_surface_destroy(m_surface); }
    CairoRaster(const CairoRaster&) = delete;
    CairoRaster& operator=(const CairoRaster&) = delete;

    Size size() const override;
    cairo_surface_t* surface() const { return m_surface; }

private:
    cairo_surface_t* m_surface;
};

// Decodes image file bytes (PNG, JPEG and the other formats gdk-pixbuf reads); null when they
// are not an image or have no pixels.
std::unique_ptr<CairoRaster> DecodeImage(const Buffer& bytes);

// Paints the surface's size x size points at the origin of the current transformation at the
// opacity, interpolating with the filter; the caller saves and restores the state around it.
void PaintStretched(cairo_t* cr, cairo_surface_t* surface, Size size, cairo_filter_t filter,
                    double opacity);

// Draws the whole raster stretched into the rectangle at the opacity, greyed or recoloured as
// the tone says. Scaling by whole multiples keeps the pixels sharp; other sizes interpolate.
void DrawRaster(cairo_t* cr, Rect rect, const CairoRaster& raster, float opacity,
                const ImageTone& tone);

} // namespace ui
