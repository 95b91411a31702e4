#include "ui_platform/painting/CairoImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace ui {
namespace {

// One straight RGBA pixel as cairo's native-endian premultiplied ARGB32 word.
uint32_t Premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
    const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
    return a << 24 | pre(r) << 16 | pre(g) << 8 | pre(b);
}

// What the loader reported while decoding: which rows of the image it delivered.
struct DecodeWatch {
    std::vector<bool> rows;
    int delivered = 0;
};

// The loader's notice of an image's size, before it decodes pixels: a vector image of more
// than MaxDecodedPixels is rendered no larger than that, aspect kept. A raster image decodes
// whole and is scaled down afterwards; asking its loader to scale would hide whether every
// row arrived.
void LimitDecodedSize(GdkPixbufLoader* loader, int width, int height, gpointer) {
    const double pixels = double(width) * height;
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    if (width <= 0 || height <= 0 || pixels <= MaxDecodedPixels || format == nullptr ||
        !gdk_pixbuf_format_is_scalable(format))
        return;
    const double scale = std::sqrt(MaxDecodedPixels / pixels);
    gdk_pixbuf_loader_set_size(loader, std::max(1, int(width * scale)),
                               std::max(1, int(height * scale)));
}

// Marks the rows the loader delivered. Formats deliver their rows in their own order (BMP
// and ICO from the bottom up, interlaced PNG in passes), so each row is counted once.
void NoteDecodedArea(GdkPixbufLoader* loader, int, int y, int, int height, gpointer watch) {
    auto* w = static_cast<DecodeWatch*>(watch);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf == nullptr)
        return;
    w->rows.resize(size_t(std::max(0, gdk_pixbuf_get_height(pixbuf))));
    const int end = std::min(int(w->rows.size()), y + height);
    for (int row = std::max(0, y); row < end; ++row) {
        if (!w->rows[size_t(row)]) {
            w->rows[size_t(row)] = true;
            ++w->delivered;
        }
    }
}

// The decoded image when the loader delivered every row of it; a file cut short still gives a
// pixbuf, with the rows it did not reach left undefined.
GdkPixbuf* WholeImage(GdkPixbufLoader* loader, const DecodeWatch& watch) {
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf == nullptr || watch.delivered < gdk_pixbuf_get_height(pixbuf))
        return nullptr;
    return pixbuf;
}

// The size the decoded image is kept at: at most maxWidth wide (when above 0) and at most
// MaxDecodedPixels, aspect kept.
std::pair<int, int> KeptSize(int width, int height, int maxWidth) {
    double scale = 1;
    if (maxWidth > 0 && width > maxWidth)
        scale = double(maxWidth) / width;
    const double pixels = double(width) * height * scale * scale;
    if (pixels > MaxDecodedPixels)
        scale *= std::sqrt(MaxDecodedPixels / pixels);
    if (scale == 1)
        return {width, height};
    return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

// Copies straight RGB or RGBA rows (`channels` bytes a pixel, the fourth alpha when `alpha`)
// into a premultiplied ARGB32 surface; null when cairo cannot make one of that size.
cairo_surface_t* SurfaceFromRows(const uint8_t* in, int width, int height, int inStride,
                                 int channels, bool alpha) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    uint8_t* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = in + size_t(y) * size_t(inStride);
        auto* dst = reinterpret_cast<uint32_t*>(out + size_t(y) * size_t(outStride));
        for (int x = 0; x < width; ++x, src += channels)
            dst[x] = Premultiplied(src[0], src[1], src[2], alpha ? src[3] : 255);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// A copy of the surface with every visible pixel's straight red, green and blue passed
// through the function; alpha untouched. Null when cairo cannot make the copy.
cairo_surface_t* ManipulatedCopy(cairo_surface_t* source,
                                 const std::function<void(int&, int&, int&)>& change) {
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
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
            dst[x] = Premultiplied(unsigned(r), unsigned(g), unsigned(b), unsigned(a));
        }
    }
    cairo_surface_mark_dirty(copy);
    return copy;
}

// The pixel functions of the greyed and the recoloured copies.
void GrayPixel(int& r, int& g, int& b) {
    r = g = b = Color::grayscale(r, g, b);
}

// Pixels of exactly the colour from become the colour to; nothing changes unless from is
// fully opaque.
std::function<void(int&, int&, int&)> AlterPixels(Color from, Color to) {
    if (from.alpha() != 255)
        return [](int&, int&, int&) {};
    return [from, to](int& r, int& g, int& b) {
        if (r == from.red() && g == from.green() && b == from.blue()) {
            r = to.red();
            g = to.green();
            b = to.blue();
        }
    };
}

std::unique_ptr<CairoRaster> RasterOf(cairo_surface_t* surface) {
    return surface != nullptr ? std::make_unique<CairoRaster>(surface) : nullptr;
}

// The surface to draw for the tone (a new reference); null when a toned copy cannot be made.
cairo_surface_t* TonedSurface(const CairoRaster& raster, const ImageTone& tone) {
    switch (tone.kind) {
    case ImageTone::Grayscale:
        return ManipulatedCopy(raster.surface(), GrayPixel);
    case ImageTone::Altered:
        return ManipulatedCopy(raster.surface(), AlterPixels(tone.from, tone.to));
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

std::unique_ptr<CairoRaster> RasterFromPixbuf(GdkPixbuf* pixbuf) {
    if (pixbuf == nullptr || gdk_pixbuf_get_width(pixbuf) <= 0 ||
        gdk_pixbuf_get_height(pixbuf) <= 0 || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        gdk_pixbuf_get_n_channels(pixbuf) < (gdk_pixbuf_get_has_alpha(pixbuf) ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface =
        SurfaceFromRows(gdk_pixbuf_read_pixels(pixbuf), gdk_pixbuf_get_width(pixbuf),
                        gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_rowstride(pixbuf),
                        gdk_pixbuf_get_n_channels(pixbuf), gdk_pixbuf_get_has_alpha(pixbuf));
    return surface != nullptr ? std::make_unique<CairoRaster>(surface) : nullptr;
}

std::unique_ptr<CairoRaster> grayscaleImage(const CairoRaster& raster) {
    return RasterOf(ManipulatedCopy(raster.surface(), GrayPixel));
}

std::unique_ptr<CairoRaster> alteredImage(const CairoRaster& raster, Color from, Color to) {
    return RasterOf(ManipulatedCopy(raster.surface(), AlterPixels(from, to)));
}

std::unique_ptr<CairoRaster> DecodeImage(const Buffer& bytes, int maxWidth) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    DecodeWatch watch;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(LimitDecodedSize), nullptr);
    g_signal_connect(loader, "area-updated", G_CALLBACK(NoteDecodedArea), &watch);
    const bool written =
        gdk_pixbuf_loader_write(loader, bytes.data(), gsize(bytes.size()), nullptr) != FALSE;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    GdkPixbuf* pixbuf = written && closed ? WholeImage(loader, watch) : nullptr;
    std::unique_ptr<CairoRaster> raster;
    if (pixbuf != nullptr) {
        const int width = gdk_pixbuf_get_width(pixbuf);
        const int height = gdk_pixbuf_get_height(pixbuf);
        const auto [keptWidth, keptHeight] = KeptSize(width, height, maxWidth);
        if (keptWidth != width || keptHeight != height) {
            GdkPixbuf* scaled =
                gdk_pixbuf_scale_simple(pixbuf, keptWidth, keptHeight, GDK_INTERP_BILINEAR);
            raster = RasterFromPixbuf(scaled);
            if (scaled != nullptr)
                g_object_unref(scaled);
        } else {
            raster = RasterFromPixbuf(pixbuf);
        }
    }
    g_object_unref(loader);
    return raster;
}

std::unique_ptr<CairoRaster> RasterFromRgba(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return nullptr;
    cairo_surface_t* surface = SurfaceFromRows(rgba.data(), width, height, width * 4, 4, true);
    return surface != nullptr ? std::make_unique<CairoRaster>(surface) : nullptr;
}

void DrawRaster(cairo_t* cr, Rect rect, const CairoRaster& raster, float opacity,
                const ImageTone& tone) {
    const Size size = raster.size();
    if (size.width < 1 || size.height < 1)
        return;
    cairo_surface_t* surface = TonedSurface(raster, tone);
    if (surface == nullptr)
        return;
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    cairo_scale(cr, rect.width / size.width, rect.height / size.height);
    PaintStretched(cr, surface, size,
                   ScalesByWholeMultiples(rect, size) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD,
                   opacity);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void DrawRasterPortion(cairo_t* cr, Point at, const CairoRaster& raster, Rect portion,
                       float opacity, float scale, const ImageTone& tone) {
    const Size size = raster.size();
    if (size.width < 1 || size.height < 1 || scale <= 0)
        return;
    cairo_surface_t* surface = TonedSurface(raster, tone);
    if (surface == nullptr)
        return;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -portion.x, -portion.y);
    cairo_rectangle(cr, portion.x, portion.y, portion.width, portion.height);
    cairo_clip(cr);
    PaintStretched(cr, surface, size,
                   std::trunc(scale) == scale ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD, opacity);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void FillRasterTiled(cairo_t* cr, Rect rect, const CairoRaster& raster) {
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(raster.surface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, pattern);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

} // namespace ui
