/*
 * Draws small glyphs from filled polygons, single pixels and lines. DrawSymbol sets the pen and
 * then chooses a shape by name; the shape functions can also be called directly, and apart from
 * DrawMenuDots, which is given its colour, they use the pen the painter already has. Most
 * coordinates are truncated to whole numbers, so the small worked sizes matter when a formula is
 * changed.
 */
#include "ui/painting/Symbols.h"

#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"

#include <cmath>
#include <initializer_list>

namespace ui {
namespace {

// A closed triangle or other polygon filled with the pen's colour.
void FillPolygon(Painter& painter, std::initializer_list<Point> points) {
    Path path;
    // The first point is read before the end is checked, so the list must hold at least one point.
    const Point* p = points.begin();
    path.begin(*p, PathFilled);
    while (++p != points.end())
        path.lineTo(*p);
    path.end(PathClosed);
    // This replaces the painter's brush and does not put the old one back.
    painter.brushFromPen();
    painter.drawPath(path, 0, EdgeSquare);
}

// The left- or right-pointing triangle as high as the rectangle, centred across it.
void DrawSideTriangle(Painter& painter, Rect r, bool right) {
    if (r.width <= 0 || r.height <= 0)
        return;
    const int n = int(std::trunc(r.height));
    // Half the height, rounded up, is the triangle's depth. A 15 x 9 rectangle at 0, 0 gives n =
    // 9, a = 5, ox = 5 and tipY = 4, so the right-pointing triangle is (5, 0), (10, 4), (5, 9).
    const int a = (n + 1) / 2;
    const float ox = r.x + std::trunc((r.width - float(a)) / 2);
    const float tipY = r.y + float(n / 2);
    if (right)
        FillPolygon(painter, {{ox, r.y}, {ox + float(a), tipY}, {ox, r.y + r.height}});
    else
        FillPolygon(painter, {{ox + float(a), r.y}, {ox, tipY}, {ox + float(a), r.y + r.height}});
}

// The pixel (column, row) filled, its centre at the middle of the pixel.
void ArrowPixel(Painter& painter, float column, float row) {
    painter.drawPixel({std::trunc(column) + 0.5f, std::trunc(row) + 0.5f}, 1);
}

// 1 when the line width is odd: a bar's far end is then one pixel nearer.
int OddPixel(const Painter& painter) {
    return painter.lineWidth() % 2;
}

// The bar of the dash and the cross on the row.
void DashRow(Painter& painter, Rect r, float row) {
    DrawHLine(painter, int(std::trunc(row)), int(std::trunc(r.x)),
              int(std::trunc(r.x + r.width - float(OddPixel(painter)))));
}

} // namespace

void DrawVerArrow(Painter& painter, Rect r, bool down, std::optional<bool> filled) {
    if (r.width <= 0 || r.height <= 0)
        return;
    const int n = int(std::trunc(r.width));
    const int a = (n + 1) / 2;
    const float ty = r.y + std::trunc((r.height - float(a)) / 2);
    const float tipX = r.x + float(n / 2);
    if (filled.value_or(n > 4)) {
        if (down)
            FillPolygon(painter, {{r.x, ty}, {tipX, ty + float(a)}, {r.x + r.width, ty}});
        else
            FillPolygon(painter,
                        {{r.x, ty + float(a)}, {tipX, ty}, {r.x + r.width, ty + float(a)}});
        return;
    }
    // Draws one column of pixels per step, growing to the middle and shrinking again: for n = 4
    // the columns are 1, 2, 2 and 1 pixels high, for n = 3 they are 1, 2 and 1. Pointing down they
    // hang from ty; pointing up they stand on row a - 1, which keeps the base flat.
    for (int i = 0; i < n; ++i) {
        const int k = unsigned(i) < unsigned(n) / 2 ? i + 1 : n - i;
        for (int j = 0; j < k; ++j)
            ArrowPixel(painter, r.x + float(i), down ? ty + float(j) : ty + float(a - 1 - j));
    }
}

void DrawVerGutter(Painter& painter, Rect r, bool down, std::optional<float> width) {
    const float lw = width.value_or(0.8f * painter.scaleUIX());
    // Both extents come from the width, and the height is not used: the chevron is 2k wide, k high
    // and starts k / 2 down, which centres it in a square. For a width of 10, k is 5 and k2 is 2,
    // so pointing down it runs from y + 2 to its apex at y + 7.
    const int k = int(std::trunc(r.width / 2));
    const int k2 = k / 2;
    const Point apex{std::trunc(r.x + float(k)), std::trunc(r.y + float(k2 + (down ? k : 0)))};
    const float y0 = std::trunc(r.y + float(k2 + (down ? 0 : k)));
    painter.drawLine({std::trunc(r.x), y0}, apex, lw);
    painter.drawLine({std::trunc(r.x + float(2 * k)), y0}, apex, lw);
}

void DrawHorGutter(Painter& painter, Rect r, bool right, std::optional<float> width) {
    const float lw = width.value_or(0.8f * painter.scaleUIX());
    // The vertical chevron with the axes swapped, still sized by the width alone: for a width of
    // 10 pointing right, the lines start at x + 2 and meet at x + 7, y + 5.
    const int k = int(std::trunc(r.width / 2));
    const int k2 = k / 2;
    const Point apex{std::trunc(r.x + float(k2 + (right ? k : 0))), std::trunc(r.y + float(k))};
    const float x0 = std::trunc(r.x + float(k2 + (right ? 0 : k)));
    painter.drawLine({x0, std::trunc(r.y)}, apex, lw);
    painter.drawLine({x0, std::trunc(r.y + float(2 * k))}, apex, lw);
}

void DrawCross(Painter& painter, Rect r) {
    // Bars of an odd width centre on a pixel, of an even width between two: the arms come out
    // equal when the extent has the line width's parity.
    if (int(std::trunc(r.width)) % 2 != painter.lineWidth() % 2) {
        // With a line width of 1, a 10 x 10 square at 0, 0 becomes 9 x 9: both bars run from 0 to
        // 8 and cross at 4. The height shrinks without a parity test of its own, so the arms match
        // only for a square such as DrawSymbol passes.
        r.width -= 1;
        r.height -= 1;
    }
    DashRow(painter, r, r.y + r.height / 2);
    DrawVLine(painter, int(std::trunc(r.x + r.width / 2)), int(std::trunc(r.y)),
              int(std::trunc(r.y + r.height - float(OddPixel(painter)))));
}

void DrawDash(Painter& painter, Rect r) {
    DashRow(painter, r, r.y + r.height / 2);
}

void DrawMenuLines(Painter& painter, Rect r) {
    // A third of the height, rounded to the nearest whole number: a height of 16 gives k = 5 and
    // bars at 3, 8 and 13 from the top.
    const float k = std::trunc(r.height / 3 + 0.5f);
    const float m = r.y + r.height / 2;
    for (const float row : {m - k, m, m + k})
        DashRow(painter, r, std::trunc(row));
}

void DrawMenuDots(Painter& painter, Rect r, Color color) {
    painter.setFillColor(color);
    const float k = std::trunc(r.height / 3 + 0.5f);
    // The centre is rounded once and the spacing is whole, so the three dots sit alike on the
    // pixel grid. A height of 20 gives dots of radius 2 at 3, 10 and 17.
    const float cx = std::floor(r.x + r.width / 2);
    const float cy = std::floor(r.y + r.height / 2);
    const float radius = r.height / 10;
    for (const float y : {cy - k, cy, cy + k})
        painter.fillCircle({cx, y}, radius, radius);
    painter.setNoFill();
}

void DrawX(Painter& painter, Rect r, std::optional<float> width) {
    const float u = painter.scaleUIX();
    const float d = 0.21f * u;
    Path path;
    path.begin({r.x + d, r.y + d}, PathStroked);
    path.lineTo({r.x + r.width - d, r.y + r.height - d});
    // A second begin starts another sub-path, so the diagonals are not joined and one drawPath
    // strokes both.
    path.begin({r.x + d, r.y + r.height - d}, PathStroked);
    path.lineTo({r.x + r.width - d, r.y + d});
    path.end(PathOpen);
    painter.drawPath(path, width.value_or(2 * u), EdgeSquare);
}

void DrawSymbol(std::string_view name, Painter& painter, Rect r, Color color) {
    // The pen comes first because the shapes below take their colour or brush from it.
    painter.setColor(color);
    // Shapes sized by the width alone, such as the chevrons and the cross, need the squared
    // rectangle; the arrows, dash and menu glyphs fit themselves into the full one.
    const Rect s = r.squared();
    if (name == "symbol:arrow-up") {
        DrawVerArrow(painter, r, false, std::nullopt);
    } else if (name == "symbol:arrow-down") {
        DrawVerArrow(painter, r, true, std::nullopt);
    } else if (name == "symbol:arrow-left") {
        DrawSideTriangle(painter, r, false);
    } else if (name == "symbol:arrow-right") {
        DrawSideTriangle(painter, r, true);
    } else if (name == "symbol:gutter-up") {
        DrawVerGutter(painter, s, false, std::nullopt);
    } else if (name == "symbol:gutter-down") {
        DrawVerGutter(painter, s, true, std::nullopt);
    } else if (name == "symbol:cross") {
        DrawCross(painter, s);
    } else if (name == "symbol:dash") {
        DrawDash(painter, r);
    } else if (name == "symbol:menu-lines") {
        DrawMenuLines(painter, r);
    } else if (name == "symbol:menu-dots") {
        DrawMenuDots(painter, r, color);
    } else if (name == "symbol:x") {
        DrawX(painter, s, std::nullopt);
    } else if (name == "symbol:record") {
        // The circle and the stop rectangle set the brush here themselves; the play triangle gets
        // it through FillPolygon.
        painter.brushFromPen();
        painter.drawCircle(s, 0);
    } else if (name == "symbol:play") {
        FillPolygon(painter,
                    {{s.x, s.y}, {s.x + s.width, s.y + s.height / 2}, {s.x, s.y + s.height}});
    } else if (name == "symbol:stop") {
        painter.brushFromPen();
        painter.drawRect(s, 0);
    }
}

} // namespace ui
