/*
 * Builds cairo paths, gradient patterns and blurred alpha masks from the painting types.
 * AddShapePath clears the current path and passes the shape to the helper for its kind; nothing is
 * painted, so the caller fills, strokes or clips afterwards. CreateGradient gives a pattern to be
 * set as a source. BlurAlpha works directly on the surface's bytes and runs BoxPass over rows and
 * columns in turn.
 */
#include "ui_platform/painting/CairoShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {
namespace {

void AddRoundedRect(cairo_t* cr, Rect r, float radius) {
    // A 40 by 10 rectangle with radius 8 gets 5, which turns its short sides into half circles. A
    // zero or negative radius, or an empty side, ends in the plain rectangle below.
    const double rr = std::min<double>(radius, std::min(r.width, r.height) / 2.0);
    if (rr <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        return;
    }
    const double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Without a new sub-path the first arc would be joined by a line to whatever point was
    // current. The four arcs then run clockwise on screen from the top right corner, and cairo_arc
    // itself adds the straight side from the end of one arc to the start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - rr, y0 + rr, rr, -M_PI / 2, 0);
    cairo_arc(cr, x1 - rr, y1 - rr, rr, 0, M_PI / 2);
    cairo_arc(cr, x0 + rr, y1 - rr, rr, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + rr, y0 + rr, rr, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void AddEllipse(cairo_t* cr, Rect r) {
    if (r.width == 0 || r.height == 0)
        return;
    cairo_matrix_t saved;
    // The ellipse is a unit circle drawn under a scaled matrix. Cairo transforms points as they
    // are added, so restoring the matrix at the end keeps the outline and lets a later stroke have
    // the same pen width all round.
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, r.x + r.width / 2.0, r.y + r.height / 2.0);
    cairo_scale(cr, r.width / 2.0, r.height / 2.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

void AddSubPath(cairo_t* cr, const Path::SubPath& sub) {
    for (const Path::Segment& s : sub.segments) {
        switch (s.kind) {
        case Path::Segment::Move:
            cairo_move_to(cr, s.to.x, s.to.y);
            break;
        case Path::Segment::Line:
            cairo_line_to(cr, s.to.x, s.to.y);
            break;
        case Path::Segment::Arc:
            // The two calls differ in which way they go round: cairo_arc raises the end angle by
            // full turns until it is not below the start, cairo_arc_negative lowers it. Both first
            // draw a line from the current point, if there is one, to the start of the arc.
            if (s.negative)
                cairo_arc_negative(cr, s.c1.x, s.c1.y, s.radius, s.startAngle, s.endAngle);
            else
                cairo_arc(cr, s.c1.x, s.c1.y, s.radius, s.startAngle, s.endAngle);
            break;
        case Path::Segment::Bezier:
            cairo_curve_to(cr, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y);
            break;
        case Path::Segment::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

// One box-blur pass of the given radius over n values spaced by stride.
void BoxPass(uint8_t* data, int n, int stride, int radius, std::vector<int>& line) {
    // The pass writes in place while the running sum still needs the old values behind it, so it
    // reads from a copy. The vector comes from the caller to reuse its memory between passes.
    line.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        line[size_t(i)] = data[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    // The sum starts as the window around value 0. Places outside the data count as 0, so coverage
    // fades towards the edges.
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < n) ? line[size_t(i)] : 0;
    for (int i = 0; i < n; ++i) {
        // Adding half the window rounds to nearest. With radius 1 the values 0, 90, 0 give a sum
        // of 90 at each place and (90 + 1) / 3 = 30 for all three. The sum is at most 255 times
        // the window, so the result fits a byte.
        data[i * stride] = uint8_t((sum + window / 2) / window);
        const int out = i - radius;
        const int in = i + radius + 1;
        sum += (in < n ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
    }
}

} // namespace

void AddShapePath(cairo_t* cr, const Shape& shape) {
    cairo_new_path(cr);
    if (const auto* line = std::get_if<LineShape>(&shape)) {
        cairo_move_to(cr, line->a.x, line->a.y);
        cairo_line_to(cr, line->b.x, line->b.y);
    } else if (const auto* rect = std::get_if<RectShape>(&shape)) {
        cairo_rectangle(cr, rect->rect.x, rect->rect.y, rect->rect.width, rect->rect.height);
    } else if (const auto* rounded = std::get_if<RoundedRectShape>(&shape)) {
        AddRoundedRect(cr, rounded->rect, rounded->radius);
    } else if (const auto* ellipse = std::get_if<EllipseShape>(&shape)) {
        AddEllipse(cr, ellipse->rect);
    } else if (const auto* path = std::get_if<PathShape>(&shape)) {
        // A path shape without a sub-path leaves the current path empty.
        if (path->subPath != nullptr)
            AddSubPath(cr, *path->subPath);
    }
}

cairo_pattern_t* CreateGradient(const GradientBrush& g) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(g.start.x, g.start.y, g.end.x, g.end.y);
    for (const GradientStop& stop : g.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.redf(),
                                          stop.color.greenf(), stop.color.bluef(),
                                          stop.color.alphaf());
    // Cairo pads linear gradients by default, carrying the end colours on; this leaves the area
    // beyond both ends transparent.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    return pattern;
}

void BlurAlpha(cairo_surface_t* surface, double sigma) {
    if (sigma <= 0)
        return;
    // Cairo must finish pending drawing before the bytes are touched directly, and must be told of
    // the change afterwards by the mark_dirty call at the end.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data == nullptr || width == 0 || height == 0)
        return;
    // Three passes of a box 2r + 1 wide have the variance ((2r + 1)^2 - 1) / 4 of a Gaussian.
    const int radius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxPass(data + y * stride, width, 1, radius, line);
        // Down a column the values lie one row stride apart, which can be more than the width
        // because cairo pads its rows.
        for (int x = 0; x < width; ++x)
            BoxPass(data + x, height, stride, radius, line);
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace ui
