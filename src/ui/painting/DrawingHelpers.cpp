/*
 * Places strokes of the painter's current line width so that their edges fall on whole pixels. A
 * stroke straddles its path, so lines and outlines bound to a rectangle move inwards by half the
 * width, while paths and lines given by pixel numbers shift by half a pixel when the width is odd.
 * The two fraction bars are filled rectangles instead and share one calculation, done for the
 * horizontal case.
 */
#include "ui/painting/DrawingHelpers.h"

#include "ui/painting/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

struct LineWidth {
    float lw;
    float hw;  // half of it
    float odd; // 0.5 when lw is odd: a line of odd width centred on a pixel's middle is sharp
};

LineWidth LineWidthOf(const Painter& painter) {
    const int lw = painter.lineWidth();
    return {float(lw), float(lw) / 2, lw % 2 != 0 ? 0.5f : 0.0f};
}

Rect Inset(Rect r, float d) {
    return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

Rect Transposed(Rect r) {
    return {r.y, r.x, r.height, r.width};
}

// A horizontal bar lw high over the middle fraction of the rectangle, centred vertically in
// it; the rectangle first limited to non-negative coordinates, its far edges kept.
Rect Bar(Rect r, double fraction, float lw) {
    const float x0 = std::max(r.x, 0.0f);
    const float y0 = std::max(r.y, 0.0f);
    const float right = r.x + r.width;
    const float bottom = r.y + r.height;
    // Half the spare height, rounded down: a height of 10 and lw 3 put the bar 3 below the top. A
    // rectangle lower than lw has no spare height, and the bar is cut to what fits.
    const float top = y0 + std::min(bottom - y0, std::trunc(std::max(r.height - lw, 0.0f) / 2));
    // The part left free at each end: a width of 100 and a fraction of 0.5 leave 25 on both sides.
    const float inset = float(std::trunc(double(r.width) * (1.0 - fraction) / 2.0));
    return {x0 + inset, top, right - inset - (x0 + inset), std::min(lw, bottom - top)};
}

} // namespace

void DrawPixel(Painter& painter, int x, int y) {
    painter.drawPixel({float(x) + 0.5f, float(y) + 0.5f}, 1);
}

void DrawLeftLine(Painter& painter, Rect r) {
    const LineWidth w = LineWidthOf(painter);
    painter.drawLine({r.x + w.hw, r.y}, {r.x + w.hw, r.y + r.height}, w.lw);
}

void DrawRightLine(Painter& painter, Rect r) {
    const LineWidth w = LineWidthOf(painter);
    // With a right edge at 100 and lw 2 the centre is at 99, so the stroke covers 98 to 100.
    const float x = r.x + r.width - w.hw;
    painter.drawLine({x, r.y}, {x, r.y + r.height}, w.lw);
}

void DrawTopLine(Painter& painter, Rect r) {
    const LineWidth w = LineWidthOf(painter);
    painter.drawLine({r.x, r.y + w.hw}, {r.x + r.width, r.y + w.hw}, w.lw);
}

void DrawBottomLine(Painter& painter, Rect r) {
    const LineWidth w = LineWidthOf(painter);
    const float y = r.y + r.height - w.hw;
    painter.drawLine({r.x, y}, {r.x + r.width, y}, w.lw);
}

void DrawRect(Painter& painter, Rect r) {
    const LineWidth w = LineWidthOf(painter);
    painter.drawRect(Inset(r, w.hw), w.lw);
}

void DrawRoundedRect(Painter& painter, Rect r, float radius) {
    const LineWidth w = LineWidthOf(painter);
    painter.drawRoundedRect(Inset(r, w.hw), w.lw, radius);
}

void DrawPath(Painter& painter, const Path& path, EdgeStyle edges) {
    const LineWidth w = LineWidthOf(painter);
    if (w.odd == 0) {
        painter.drawPath(path, w.lw, edges);
        return;
    }
    // The path is const, so the shift goes through the painter's transform; save and restore keep
    // it from reaching later drawing.
    painter.save();
    painter.translate(w.odd, w.odd);
    painter.drawPath(path, w.lw, edges);
    painter.restore();
}

void DrawHLine(Painter& painter, int y, int x1, int x2) {
    const LineWidth w = LineWidthOf(painter);
    const float yy = float(y) + w.odd;
    // Square ends stop at the given coordinates, so the line is lengthened to take in both end
    // pixels. With lw 1, x1 2 and x2 5 it runs from 2 to 6, the full extent of pixels 2 to 5; the
    // order of x1 and x2 does not matter.
    painter.drawLine({float(std::min(x1, x2)) - w.hw + w.odd, yy},
                     {float(std::max(x1, x2)) + w.hw + w.odd, yy}, w.lw);
}

void DrawVLine(Painter& painter, int x, int y1, int y2) {
    const LineWidth w = LineWidthOf(painter);
    const float xx = float(x) + w.odd;
    painter.drawLine({xx, float(std::min(y1, y2)) - w.hw + w.odd},
                     {xx, float(std::max(y1, y2)) + w.hw + w.odd}, w.lw);
}

void DrawHorLine(Painter& painter, Rect r, double fraction, Color color) {
    painter.fillRect(Bar(r, fraction, float(painter.lineWidth())), color);
}

void DrawVerLine(Painter& painter, Rect r, double fraction, Color color) {
    // Swapping the axes turns the vertical case into the horizontal one, and swapping again turns
    // the result back.
    painter.fillRect(Transposed(Bar(Transposed(r), fraction, float(painter.lineWidth()))), color);
}

} // namespace ui
