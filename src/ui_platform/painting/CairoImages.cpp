#include "ui_platform/painting/CairoImages.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <functional>

namespace ui {
namespace {

// Copies the pixbuf's straight RGB(A) rows into a premultiplied ARGB32 surface.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int inStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* in = gdk_pixbuf_read_pixels(pixbuf);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    uint8_t* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* src = in + y * inStride;
        auto* dst = reinterpret_cast<uint32_t*>(out + y * outStride);
        for (int x = 0; x < width; ++x, src += channels) {
            const unsigned a = alpha ? src[3] : 255;
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            dst[x] = a << 24 | pre(src[0]) << 16 | pre(src[1]) << 8 | pre(src[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// A copy of the surface with every visible pixel's straight red, green and blue passed
// through the function; alpha untouched.
cairo_surface_t* ManipulatedCopy(cairo_surface_t* source,
                                 const std::function<void(int&, int&, int&)>& change) {
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const int inStride = cairo_image_surface_get_stride(source);
    const int outStride = cairo_image_surface_get_stride(copy);
    const uint8_t* in = cairo_image_surface_get_data(source);
    uint8_t* out = cairo_image_surface_get_data(copy);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(in + y * inStride);
        auto* dst = reinterpret_cast<uint32_t*>(out + y * outStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = src[x];
            const int a = int(p >> 24);
            if (a == 0) {
                dst[x] = p;
                continue;
            }
            const auto straight = [a](uint32_t c) { return int((c * 255 + a / 2) / a); };
            int r = straight(p >> 16 & 0xFF), g = straight(p >> 8 & 0xFF), b = straight(p & 0xFF);
            change(r, g, b);
            const auto pre = [a](int c) { return uint32_t((c * a + 127) / 255); };
            dst[x] = uint32_t(a) << 24 | pre(r) << 16 | pre(g) << 8 | pre(b);
        }
    }
    cairo_surface_mark_dirty(copy);
    return copy;
}

cairo_surface_t* TonedSurface(const CairoRaster& raster, const ImageTone& tone) {
    switch (tone.kind) {
    case ImageTone::Grayscale:
        return ManipulatedCopy(raster.surface(), [](int& r, int& g, int& b) {
            r = g = b = Color::grayscale(r, g, b);
        });
    case ImageTone::Altered:
        return ManipulatedCopy(raster.surface(), [&tone](int& r, int& g, int& b) {
            if (r == tone.from.red() && g == tone.from.green() && b == tone.from.blue()) {
                r = tone.to.red();
                g = tone.to.green();
                b = tone.to.blue();
            }
        });
    case ImageTone::Plain:
        break;
    }
    return cairo_surface_reference(raster.surface());
}

// Whole multiples of the raster's size, at least as large, scale without blurring.
bool ScalesByWholeMultiples(Rect rect, Size image) {
    const int w = int(rect.width), h = int(rect.height);
    const int iw = int(image.width), ih = int(image.height);
    return iw >= 1 && ih >= 1 && w >= iw && h >= ih && w % iw == 0 && h % ih == 0;
}

} // namespace

void PaintStretched(cairo_t* cr, cairo_surface_t* surface, Size size, cairo_filter_t filter,
                    double opacity) {
    cairo_set_source_surface(cr, surface, 0, 0);
    // Padding, not transparency, beyond the edges: interpolation near an edge would otherwise
    // blend the border pixels with nothing and fade them.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, opacity);
}

Size CairoRaster::size() const {
    return {float(cairo_image_surface_get_width(m_surface)),
            float(cairo_image_surface_get_height(m_surface))};
}

std::unique_ptr<CairoRaster> DecodeImage(const Buffer& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool written =
        gdk_pixbuf_loader_write(loader, bytes.data(), gsize(bytes.size()), nullptr) != FALSE;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    std::unique_ptr<CairoRaster> raster;
    if (pixbuf != nullptr && gdk_pixbuf_get_width(pixbuf) > 0 &&
        gdk_pixbuf_get_height(pixbuf) > 0 && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8) {
        if (cairo_surface_t* surface = SurfaceFromPixbuf(pixbuf))
            raster = std::make_unique<CairoRaster>(surface);
    }
    g_object_unref(loader);
    return raster;
}

void DrawRaster(cairo_t* cr, Rect rect, const CairoRaster& raster, float opacity,
                const ImageTone& tone) {
    const Size size = raster.size();
    if (size.width < 1 || size.height < 1)
        return;
    cairo_surface_t* surface = TonedSurface(raster, tone);
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    cairo_scale(cr, rect.width / size.width, rect.height / size.height);
    PaintStretched(cr, surface, size,
                   ScalesByWholeMultiples(rect, size) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD,
                   opacity);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

} // namespace ui
