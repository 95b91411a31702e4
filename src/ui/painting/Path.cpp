/*
 * Records drawing operations as lists of segments, one list for each sub-path, and draws nothing
 * itself. Moves, lines, arcs and curves pass through append, which also advances the current
 * point; arcTo depends on that point for its radius and start angle.
 */
#include "ui/painting/Path.h"

#include <cmath>

namespace ui {
namespace {

Path::Segment SegmentTo(Path::Segment::Kind kind, Point to) {
    Path::Segment segment;
    segment.kind = kind;
    segment.to = to;
    return segment;
}

} // namespace

void Path::begin(Point p, PathFill fill) {
    m_subPaths.push_back({fill, {}});
    m_subPaths.back().segments.push_back(SegmentTo(Segment::Move, p));
    m_current = p;
}

void Path::append(const Segment& segment) {
    if (m_subPaths.empty())
        return;
    m_subPaths.back().segments.push_back(segment);
    m_current = segment.to;
}

void Path::moveTo(Point p) {
    append(SegmentTo(Segment::Move, p));
}

void Path::lineTo(Point p) {
    append(SegmentTo(Segment::Line, p));
}

void Path::arcTo(float sweep, Point centre) {
    const float dx = m_current.x - centre.x;
    const float dy = m_current.y - centre.y;
    Segment arc;
    arc.kind = Segment::Arc;
    arc.c1 = centre;
    arc.radius = std::hypot(dx, dy);
    arc.startAngle = std::atan2(dy, dx);
    // With y downwards a positive sweep turns clockwise on screen: from (10, 0) about (0, 0), a
    // sweep of 90 ends at (0, 10), below the centre, and -90 at (0, -10), above it.
    arc.endAngle = arc.startAngle + sweep * float(M_PI) / 180.0f;
    arc.negative = sweep < 0;
    arc.to = {centre.x + arc.radius * std::cos(arc.endAngle),
              centre.y + arc.radius * std::sin(arc.endAngle)};
    append(arc);
}

void Path::bezierTo(Point end, Point control1, Point control2) {
    Segment curve;
    curve.kind = Segment::Bezier;
    curve.to = end;
    curve.c1 = control1;
    curve.c2 = control2;
    append(curve);
}

void Path::end(PathEnd mode) {
    if (mode != PathClosed || m_subPaths.empty())
        return;
    std::vector<Segment>& segments = m_subPaths.back().segments;
    // The front segment is the Move that begin pushed with the sub-path, so the list is not empty
    // here.
    segments.push_back(SegmentTo(Segment::Close, segments.front().to));
    m_current = segments.front().to;
}

} // namespace ui
