#pragma once

#include "core/files/ResourceFiles.h"
#include "ui/painting/Painter.h"
#include "ui_platform/painting/CairoPainter.h"
#include "ui_platform/painting/GtkPainting.h"
#include "ui_platform/painting/InstallPainting.h"

#include <cairo.h>

#include <cstdint>
#include <optional>

namespace kvtest {

// One pixel of a canvas, straight (not premultiplied).
struct Pixel {
    int a, r, g, b;
};

inline bool IsClear(Pixel p) {
    return p.a == 0;
}
inline bool IsOpaque(Pixel p, Color c) {
    return p.a == 255 && p.r == c.red() && p.g == c.green() && p.b == c.blue();
}

// Installs the GTK layer's painting with the shipped font, once per process.
inline void InstallPainting() {
    static const bool installed = [] {
        res::load_resources();
        ui::InstallGtkPainting();
        return true;
    }();
    (void)installed;
}

// PNG bytes of a w x h image, opaque black with the top-left pixel in the colour; with noise,
// every other pixel a colour of its own, so that the image does not compress to nothing.
inline Buffer PngBytes(int w, int h, Color topLeft = Color::fromRgb(255, 255, 255),
                       bool noise = false) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, topLeft.redf(), topLeft.greenf(), topLeft.bluef());
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    uint32_t state = 12345;
    for (int y = 0; noise && y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                                y * cairo_image_surface_get_stride(s));
        for (int x = (y + 1) % 2; x < w; x += 2) {
            state = state * 1103515245u + 12345u;
            row[x] = 0xFF000000u | (state >> 8 & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(s);
    Buffer bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<Buffer*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// A memory painter of the GTK layer over an ARGB32 surface, transparent at the start, drawing
// from construction until the first read.
class Canvas {
public:
    Canvas(int width, int height, ui::Scaler* scaler = nullptr)
        : m_painter((InstallPainting(), ui::GetPlatformPainting()->createPainterBackend())) {
        m_painter.createMemoryPainter(scaler, {float(width), float(height)}, false);
        m_painter.beginDraw();
    }
    ui::Painter& painter() { return m_painter; }

    Pixel at(int x, int y) {
        finish();
        cairo_surface_t* s = surface();
        const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        const int a = int(p >> 24);
        const auto straight = [a](uint32_t c) { return a == 0 ? 0 : int((c * 255 + a / 2) / a); };
        return {a, straight(p >> 16 & 0xFF), straight(p >> 8 & 0xFF), straight(p & 0xFF)};
    }
    // The sum of the alpha of every pixel in x0..x1 by y0..y1 (inclusive-exclusive).
    long ink(int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += at(x, y).a;
        return sum;
    }
    long ink() { return ink(0, 0, width(), height()); }
    // The smallest rectangle holding every pixel with some alpha; nothing when all are clear.
    std::optional<ui::Rect> inkBounds() {
        int left = width(), top = height(), right = -1, bottom = -1;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (at(x, y).a == 0)
                    continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0)
            return std::nullopt;
        return ui::Rect{float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
    }
    int width() { return cairo_image_surface_get_width(surface()); }
    int height() { return cairo_image_surface_get_height(surface()); }

private:
    cairo_surface_t* surface() {
        return dynamic_cast<ui::CairoPainterBackend&>(m_painter.backend()).memorySurface();
    }
    void finish() {
        if (!m_finished)
            m_painter.endDraw();
        m_finished = true;
    }

    ui::Painter m_painter;
    bool m_finished = false;
};

} // namespace kvtest
