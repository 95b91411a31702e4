/*
 * Carries out a painter's drawing calls on a cairo context, either the one the thread's innermost
 * CairoDrawScope has made current or one over the painter's own bitmap. beginDraw chooses the
 * context and keeps it in m_cr, the drawing methods work on it, and endDraw lets it go; while m_cr
 * is null they return without drawing. State such as transformation, clip and dash pattern stays
 * in the context until restore. Shadows swap m_cr for a context on a mask, so calls between
 * beginShadow and endShadow land there.
 */
#include "ui_platform/painting/CairoPainter.h"

#include "ui_platform/painting/CairoImages.h"
#include "ui_platform/painting/CairoShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {
namespace {

// Borrowed, not referenced: the context has to outlive the scope that set it. Each thread has its
// own.
thread_local cairo_t* t_current = nullptr;

void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.redf(), c.greenf(), c.bluef(), c.alphaf());
}

} // namespace

// Remembering the previous context lets scopes nest, provided they end in reverse order on the
// same thread.
CairoDrawScope::CairoDrawScope(cairo_t* cr) : m_previous(t_current) {
    t_current = cr;
}

CairoDrawScope::~CairoDrawScope() {
    t_current = m_previous;
}

cairo_t* CurrentCairoContext() {
    return t_current;
}

CairoPainterBackend::~CairoPainterBackend() {
    // An open shadow keeps the outer context and the mask in its layer, with m_cr on the mask.
    // endShadow puts the outer context back in m_cr, so this has to come before releaseContext. It
    // pops a layer on each call, so the loop ends.
    while (!m_shadows.empty())
        endShadow();
    releaseContext();
    if (m_memory != nullptr)
        cairo_surface_destroy(m_memory);
}

void CairoPainterBackend::releaseContext() {
    if (m_cr != nullptr)
        cairo_destroy(m_cr);
    m_cr = nullptr;
}

// The painter's own bitmap takes precedence over the thread's context. A bitmap gets a new
// context, with default state, on each call; the thread's context is shared, so state changed here
// and not restored remains in it afterwards.
void CairoPainterBackend::beginDraw() {
    releaseContext();
    if (m_memory != nullptr)
        m_cr = cairo_create(m_memory);
    else if (t_current != nullptr)
        m_cr = cairo_reference(t_current);
}

void CairoPainterBackend::endDraw() {
    if (m_memory != nullptr && m_cr != nullptr)
        cairo_surface_flush(m_memory);
    releaseContext();
}

void CairoPainterBackend::save() {
    if (m_cr != nullptr)
        cairo_save(m_cr);
}

void CairoPainterBackend::restore() {
    if (m_cr != nullptr)
        cairo_restore(m_cr);
}

void CairoPainterBackend::translate(float dx, float dy) {
    if (m_cr != nullptr)
        cairo_translate(m_cr, dx, dy);
}

void CairoPainterBackend::rotate(float degrees, Point centre) {
    if (m_cr == nullptr)
        return;
    // Cairo applies the last call to points first: the centre moves to the origin, the turn
    // happens, and the centre moves back. With 90 degrees about (10, 10), the point (20, 10)
    // becomes (10, 0), then (0, 10), then (10, 20).
    cairo_translate(m_cr, centre.x, centre.y);
    cairo_rotate(m_cr, degrees * float(M_PI) / 180.0f);
    cairo_translate(m_cr, -centre.x, -centre.y);
}

void CairoPainterBackend::clip(Rect r) {
    if (m_cr == nullptr)
        return;
    cairo_new_path(m_cr);
    // A negative size becomes an empty clip that hides everything; cairo would otherwise span the
    // rectangle backwards from its corner.
    cairo_rectangle(m_cr, r.x, r.y, std::max(r.width, 0.0f), std::max(r.height, 0.0f));
    cairo_clip(m_cr);
}

void CairoPainterBackend::clipInverted(Rect outer, Rect inner) {
    if (m_cr == nullptr)
        return;
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, outer.x, outer.y, outer.width, outer.height);
    cairo_rectangle(m_cr, inner.x, inner.y, inner.width, inner.height);
    // Even-odd leaves out what both rectangles cover. With outer spanning 0 to 100 and inner 20 to
    // 80 on both axes, (50, 50) lies in two and is cut, while (10, 10) lies in one and stays.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_cr);
    // Winding is cairo's default. It is set back by hand because a save and restore around the
    // clip would undo the clip as well.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
}

// Lengths alternate on and off in user units, so dotted draws 1 and skips 2. No dashes at all
// means a solid line.
void CairoPainterBackend::setLineStyle(LineStyle style) {
    if (m_cr == nullptr)
        return;
    static constexpr std::array<double, 2> dotted{1, 2};
    static constexpr std::array<double, 2> dashed{4, 2};
    if (style == LineDotted)
        cairo_set_dash(m_cr, dotted.data(), int(dotted.size()), 0);
    else if (style == LineDashed)
        cairo_set_dash(m_cr, dashed.data(), int(dashed.size()), 0);
    else
        cairo_set_dash(m_cr, nullptr, 0, 0);
}

// Callers check m_cr first and wrap this in save and restore, so the source does not leak into
// later drawing.
bool CairoPainterBackend::setSource(const Brush& brush) {
    if (const auto* colour = std::get_if<ColorBrush>(&brush)) {
        SetColor(m_cr, colour->color);
        return true;
    }
    if (const auto* gradient = std::get_if<GradientBrush>(&brush)) {
        cairo_pattern_t* pattern = CreateGradient(*gradient);
        cairo_set_source(m_cr, pattern);
        // The context holds its own reference to the pattern, so only the creator's is dropped
        // here.
        cairo_pattern_destroy(pattern);
        return true;
    }
    return false;
}

void CairoPainterBackend::fill(const Shape& shape, const Brush& brush) {
    // A line encloses no area, so there is nothing to fill.
    if (m_cr == nullptr || std::holds_alternative<LineShape>(shape))
        return;
    cairo_save(m_cr);
    if (setSource(brush)) {
        AddShapePath(m_cr, shape);
        cairo_fill(m_cr);
    }
    cairo_restore(m_cr);
}

void CairoPainterBackend::stroke(const Shape& shape, const Brush& pen, float width, bool rounded) {
    if (m_cr == nullptr || width <= 0)
        return;
    cairo_save(m_cr);
    // A gradient source paints the gradient wherever the stroke covers, exactly as clipping to
    // the stroke's outline and drawing the gradient would.
    if (setSource(pen)) {
        // Width, cap and join end with the restore below, while the dash set by setLineStyle was
        // saved with the state and still applies here.
        cairo_set_line_width(m_cr, width);
        cairo_set_line_cap(m_cr, rounded ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(m_cr, rounded ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        AddShapePath(m_cr, shape);
        cairo_stroke(m_cr);
    }
    cairo_restore(m_cr);
}

void CairoPainterBackend::drawText(Rect layout, std::string_view text, const TextRun& run) {
    if (m_cr == nullptr)
        return;
    cairo_save(m_cr);
    // The path is not part of what cairo_save keeps, so one left over from earlier calls has to be
    // dropped explicitly.
    cairo_new_path(m_cr);
    m_text.draw(m_cr, layout, text, run, false);
    cairo_restore(m_cr);
}

void CairoPainterBackend::clipToText(Rect layout, std::string_view text, const TextRun& run) {
    if (m_cr == nullptr)
        return;
    // No save and restore here, since the clip must outlast the call; the caller's own restore
    // lifts it.
    cairo_new_path(m_cr);
    m_text.draw(m_cr, layout, text, run, true);
    cairo_clip(m_cr);
}

void CairoPainterBackend::drawRaster(Rect rect, const ImageRaster& raster, float opacity,
                                     const ImageTone& tone) {
    // A raster of another backend gives null and is skipped.
    const auto* own = dynamic_cast<const CairoRaster*>(&raster);
    if (m_cr != nullptr && own != nullptr)
        DrawRaster(m_cr, rect, *own, opacity, tone);
}

void CairoPainterBackend::drawRasterPortion(Point at, const ImageRaster& raster, Rect portion,
                                            float opacity, float scale, const ImageTone& tone) {
    const auto* own = dynamic_cast<const CairoRaster*>(&raster);
    if (m_cr != nullptr && own != nullptr)
        DrawRasterPortion(m_cr, at, *own, portion, opacity, scale, tone);
}

void CairoPainterBackend::fillRasterTiled(Rect rect, const ImageRaster& raster) {
    const auto* own = dynamic_cast<const CairoRaster*>(&raster);
    if (m_cr != nullptr && own != nullptr)
        FillRasterTiled(m_cr, rect, *own);
}

void CairoPainterBackend::createMemory(int width, int height, bool translucent) {
    // The old context would go on drawing into the old bitmap, so beginDraw is needed again before
    // drawing into the new one.
    releaseContext();
    if (m_memory != nullptr)
        cairo_surface_destroy(m_memory);
    m_memory =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
    m_translucent = translucent;
}

void CairoPainterBackend::clearMemory(Color color) {
    if (m_memory == nullptr || m_cr == nullptr)
        return;
    cairo_save(m_cr);
    // Clearing reaches the whole bitmap whatever clip is set; the restore brings the clip back.
    cairo_reset_clip(m_cr);
    if (m_translucent) {
        // A translucent bitmap becomes fully transparent, and the colour is ignored.
        cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    } else {
        // Replaces the old pixels instead of blending over them, so they cannot show through a
        // colour that is partly transparent.
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
        SetColor(m_cr, color);
    }
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void CairoPainterBackend::blit(PainterBackend& source, Rect rect) {
    auto* from = dynamic_cast<CairoPainterBackend*>(&source);
    if (m_cr == nullptr || from == nullptr || from->m_memory == nullptr)
        return;
    cairo_surface_t* bitmap = from->m_memory;
    cairo_surface_flush(bitmap);
    const int width = cairo_image_surface_get_width(bitmap);
    const int height = cairo_image_surface_get_height(bitmap);
    // A bitmap without pixels would divide by zero in the scale below.
    if (width == 0 || height == 0 || rect.isEmpty())
        return;
    cairo_save(m_cr);
    cairo_translate(m_cr, rect.x, rect.y);
    // One unit now stands for one bitmap pixel, which is why the bitmap's own size is passed on:
    // 200 pixels into a width of 100 scale by 0.5.
    cairo_scale(m_cr, rect.width / width, rect.height / height);
    PaintStretched(m_cr, bitmap, {float(width), float(height)}, CAIRO_FILTER_GOOD, 1.0);
    cairo_restore(m_cr);
}

} // namespace ui
