#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The quarter-circle constant 4/3 (sqrt 2 - 1).
constexpr float kCircleK = 0.5522847f;

// One coordinate from a towards b by t. Across zero (or at it) the plain weighted sum; on one
// side of it the step from a, never past b.
float Lerp(float a, float b, float t) {
    if (a * b <= 0)
        return t * b + (1 - t) * a;
    const float v = a + t * (b - a);
    return b > a ? std::min(v, b) : std::max(v, b);
}

Point Lerp(Point a, Point b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

// The point at distance d from a towards b, at most halfway, so that the rounded corners at
// both ends of an edge never overlap.
Point LinePos(Point a, Point b, float d) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0)
        return a;
    return Lerp(a, b, std::min(d / length, 0.5f));
}

Point Centre(Rect r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

float Radius(Rect r) {
    return std::min(r.width, r.height) / 2;
}

// The point at the angle (degrees, counter-clockwise on screen) on the circle.
Point OnCircle(Point centre, float radius, float degrees) {
    const double a = double(degrees) * M_PI / 180.0;
    return {float(centre.x + radius * std::cos(a)), float(centre.y - radius * std::sin(a))};
}

} // namespace

void AddRoundedCorner(Path& path, Point prev, Point corner, Point next, float radius) {
    const Point a = LinePos(corner, prev, radius);
    path.lineTo(a);
    const Point b = LinePos(corner, next, radius);
    path.bezierTo(b, Lerp(a, corner, kCircleK), Lerp(b, corner, kCircleK));
}

namespace {

// From a to d along three edges, the corners at b and c rounded; filled mode, not closed.
Path CornersPath(Point a, Point b, Point c, Point d, float radius) {
    Path path;
    path.begin(a, PathFilled);
    AddRoundedCorner(path, a, b, c, radius);
    AddRoundedCorner(path, b, c, d, radius);
    path.lineTo(d);
    path.end(PathOpen);
    return path;
}

} // namespace

Path TopRoundedPath(Rect r, float radius) {
    return CornersPath({r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y},
                       {r.x + r.width, r.y + r.height}, radius);
}

Path BottomRoundedPath(Rect r, float radius) {
    return CornersPath({r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                       {r.x + r.width, r.y}, radius);
}

void Painter::drawHLine(float y, float x1, float x2, float width) {
    drawLine({x1, y}, {x2, y}, width);
}

void Painter::drawVLine(float x, float y1, float y2, float width) {
    drawLine({x, y1}, {x, y2}, width);
}

void Painter::drawArc(Rect rect, float start, float sweep, float width, EdgeStyle edges) {
    const Point centre = Centre(rect);
    Path path;
    path.begin(OnCircle(centre, Radius(rect), start), PathStroked);
    // The path's angles grow clockwise on screen; ours grow counter-clockwise.
    path.arcTo(-sweep, centre);
    path.end(PathOpen);
    drawPath(path, width, edges);
}

void Painter::drawPie(Rect rect, float start, float sweep, float width) {
    const Point centre = Centre(rect);
    Path path;
    path.begin(centre, PathFilled);
    path.lineTo(OnCircle(centre, Radius(rect), start));
    path.arcTo(-sweep, centre);
    path.end(PathClosed);
    drawPath(path, width, EdgeSquare);
}

void Painter::drawPolygon(std::span<const Point> points, float width) {
    if (points.empty())
        return;
    Path path;
    path.begin(points.front(), PathFilled);
    for (const Point p : points.subspan(1))
        path.lineTo(p);
    path.end(PathClosed);
    drawPath(path, width, EdgeSquare);
}

void Painter::drawRoundedPolygon(std::span<const Point> points, float width, float radius) {
    const size_t n = points.size();
    if (n < 2)
        return;
    Path path;
    path.begin(LinePos(points[1], points[0], radius), PathFilled);
    // Every corner, the first point's last, so that the path ends where it began.
    for (size_t i = 1; i <= n; ++i)
        AddRoundedCorner(path, points[i - 1], points[i % n], points[(i + 1) % n], radius);
    path.end(PathClosed);
    drawPath(path, width, EdgeSquare);
}

} // namespace ui
