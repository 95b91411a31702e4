#pragma once

#include "core/graphics/Geometry.h"

#include <vector>

namespace ui {

// 0: a sub-path is filled with the brush and stroked with the pen; 1: only stroked.
enum PathFill : int { PathFilled = 0, PathStroked = 1 };
// 1 closes a sub-path; any other value leaves it open.
enum PathEnd : int { PathOpen = 0, PathClosed = 1 };

// A vector path of sub-paths that the painter fills and strokes. Every operation but begin acts
// on the last sub-path, so a path is begun first; operations on a path not yet begun are
// ignored. Movable, not copyable; built, drawn and dropped within one drawing call.
class Path {
public:
    struct Segment {
        enum Kind { Move, Line, Arc, Bezier, Close };
        Kind kind = Move;
        Point to;     // where the segment ends
        Point c1, c2; // Bezier: the control points; Arc: c1 is the centre
        float radius = 0;
        float startAngle = 0; // Arc: radians, y downwards (increasing turns clockwise on screen)
        float endAngle = 0;
        bool negative = false; // Arc: turns towards decreasing angles
    };
    struct SubPath {
        PathFill fill = PathFilled;
        std::vector<Segment> segments;
    };

    Path() = default;
    Path(Path&&) = default;
    Path& operator=(Path&&) = default;
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // Starts a new sub-path at the point.
    void begin(Point p, PathFill fill);
    void moveTo(Point p);
    void lineTo(Point p);
    // A circular arc about the centre from the current point over sweep degrees.
    void arcTo(float sweep, Point centre);
    void bezierTo(Point end, Point control1, Point control2);
    // Closes the last sub-path when mode is PathClosed.
    void end(PathEnd mode);

    const std::vector<SubPath>& subPaths() const { return m_subPaths; }
    Point currentPoint() const { return m_current; }
    bool isEmpty() const { return m_subPaths.empty(); }

private:
    void append(const Segment& segment);

    std::vector<SubPath> m_subPaths;
    Point m_current;
};

} // namespace ui
