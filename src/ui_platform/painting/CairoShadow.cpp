#include "ui_platform/painting/CairoPainter.h"
#include "ui_platform/painting/CairoShapes.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// No shadow mask grows past this many pixels a side.
constexpr double kMaxMaskSide = 16384;

// The clip's bounds in device pixels, grown by the margin and limited in size.
cairo_rectangle_int_t DeviceClip(cairo_t* cr, double margin) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    x1 = std::floor(x1 - margin);
    y1 = std::floor(y1 - margin);
    x2 = std::min(std::ceil(x2 + margin), x1 + kMaxMaskSide);
    y2 = std::min(std::ceil(y2 + margin), y1 + kMaxMaskSide);
    return {int(x1), int(y1), std::max(0, int(x2 - x1)), std::max(0, int(y2 - y1))};
}

double DeviceLength(cairo_t* cr, double dx, double dy) {
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

} // namespace

void CairoPainterBackend::beginShadow(Point offset, float blur, Color color) {
    ShadowLayer layer{m_cr, nullptr, offset, blur, color};
    if (m_cr != nullptr) {
        // Shapes outside the clip still cast their shadow into it: the mask reaches past the
        // clip by the offset and the blur's spread.
        const double margin =
            DeviceLength(m_cr, offset.x, offset.y) + 2 * DeviceLength(m_cr, blur, 0) + 2;
        const cairo_rectangle_int_t area = DeviceClip(m_cr, margin);
        layer.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, area.width, area.height);
        cairo_surface_set_device_offset(layer.mask, -area.x, -area.y);
        cairo_t* inner = cairo_create(layer.mask);
        cairo_matrix_t matrix;
        cairo_get_matrix(m_cr, &matrix);
        cairo_set_matrix(inner, &matrix);
        m_cr = inner;
    }
    m_shadows.push_back(layer);
}

void CairoPainterBackend::endShadow() {
    if (m_shadows.empty())
        return;
    const ShadowLayer layer = m_shadows.back();
    m_shadows.pop_back();
    if (layer.mask == nullptr)
        return;
    cairo_destroy(m_cr);
    m_cr = layer.outer;
    // The blur is taken as twice the deviation of a Gaussian, as with CSS shadows.
    BlurAlpha(layer.mask, DeviceLength(m_cr, layer.blur, 0) / 2);
    double dx = layer.offset.x, dy = layer.offset.y;
    cairo_user_to_device_distance(m_cr, &dx, &dy);
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_source_rgba(m_cr, layer.color.redf(), layer.color.greenf(), layer.color.bluef(),
                          layer.color.alphaf());
    cairo_mask_surface(m_cr, layer.mask, dx, dy);
    cairo_restore(m_cr);
    cairo_surface_destroy(layer.mask);
}

} // namespace ui
