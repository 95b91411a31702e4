#pragma once

#include "core/values/Buffer.h"
#include "ui/painting/Image.h"
#include "ui/painting/PainterBackend.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <memory>
#include <span>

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

// Decodes image file bytes (PNG, JPEG and the other formats gdk-pixbuf reads), scaled down to
// maxWidth pixels wide when wider (0: no limit) and to at most MaxDecodedPixels; null when
// they are not an image, have no pixels or are cut short before their last row (a JPEG cut
// short is completed by its decoder and kept).
std::unique_ptr<CairoRaster> DecodeImage(const Buffer& bytes, int maxWidth);
// The most pixels a decoded image keeps: a larger one is scaled down to it, aspect kept; a
// vector image that declares a huge size is rendered at that size in the first place.
inline constexpr double MaxDecodedPixels = 4096.0 * 4096.0;
// A raster of the pixbuf's pixels (8 bits per sample); null when it has none.
std::unique_ptr<CairoRaster> RasterFromPixbuf(GdkPixbuf* pixbuf);
// A raster of width x height straight RGBA pixels, rows top to bottom; null for no pixels or
// too few bytes.
std::unique_ptr<CairoRaster> RasterFromRgba(int width, int height, std::span<const uint8_t> rgba);

// Copies of the raster with the painter's pixel functions applied: red, green and blue made
// the grey of the three, or every pixel of exactly the colour from made the colour to (none
// when from is not fully opaque); alpha kept. Null when cairo cannot make the copy.
std::unique_ptr<CairoRaster> grayscaleImage(const CairoRaster& raster);
std::unique_ptr<CairoRaster> alteredImage(const CairoRaster& raster, Color from, Color to);

// Paints the surface's size x size points at the origin of the current transformation at the
// opacity, interpolating with the filter; the caller saves and restores the state around it.
void PaintStretched(cairo_t* cr, cairo_surface_t* surface, Size size, cairo_filter_t filter,
                    double opacity);

// Draws the whole raster stretched into the rectangle at the opacity, greyed or recoloured as
// the tone says. Scaling by whole multiples keeps the pixels sharp; other sizes interpolate.
void DrawRaster(cairo_t* cr, Rect rect, const CairoRaster& raster, float opacity,
                const ImageTone& tone);
// Draws the raster's part `portion` (its pixels, origin top left) at the point, scaled; sharp
// when the scale is a whole number.
void DrawRasterPortion(cairo_t* cr, Point at, const CairoRaster& raster, Rect portion,
                       float opacity, float scale, const ImageTone& tone);
// Fills the rectangle with the raster repeated from the origin of the current coordinates.
void FillRasterTiled(cairo_t* cr, Rect rect, const CairoRaster& raster);

} // namespace ui
