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

// Installs the GTK layer's painting with the shipped font, once per process.
inline void InstallPainting() {
    static const bool installed = [] {
        res::load_resources();
        ui::InstallGtkPainting();
        return true;
    }();
    (void)installed;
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
