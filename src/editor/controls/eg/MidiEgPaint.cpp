/*
 * Turns the envelope's nodes into pixels and paints them in layers. metrics derives the margin,
 * the legend band and the node spacing from the control's size and the UI scale; graphRect,
 * levelY, zeroY and getDrawPoint build on it, so that curve, markers and guide lines agree on
 * where a node lies. draw picks the colours and hands them to drawGraph, which settles the values
 * and then paints from back to front. The geometry is not cached but computed anew from m_nodes
 * and m_info on each call. levelY and zeroY read the first node and need at least one.
 */
#include "editor/controls/eg/MidiEgCtrl.h"

#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/Path.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Unscaled height of a legend row. metrics reserves three rows with it and drawLegend places them
// with it, truncating the scaled height the same way, so the rows stay inside the band.
constexpr float kLegendRow = 16.06f;

Color WithAlpha(Color c, int alpha) {
    return Color::fromRgb(c.red(), c.green(), c.blue(), alpha);
}

} // namespace

// Each scaled part is truncated by itself, which keeps margins and rows on whole pixels. At scale
// 1 a full-size control has a margin of 7 + 1 = 8 and a band of 3 * 16 + 7 + 1 = 56; a small one,
// which has no legend, gets 3 and 1.
MidiEgCtrl::Metrics MidiEgCtrl::metrics() const {
    Metrics g{};
    g.u = scaleUIX();
    const bool small = m_info.small;
    g.m = small ? std::trunc(3 * g.u) : std::trunc(7 * g.u) + std::trunc(g.u);
    g.band = small ? std::trunc(g.u)
                   : 3 * std::trunc(kLegendRow * g.u) + std::trunc(7 * g.u) + std::trunc(g.u);
    const ui::Rect local = localRect();
    g.width = local.width;
    g.height = local.height;
    const float graphWidth = g.width - 2 * g.m - 1;
    const size_t n = m_nodes.size();
    // n nodes have n - 1 gaps: five nodes over 200 pixels get a step of 50. One node would divide
    // by zero and none would wrap the unsigned n - 1, so both take the whole width.
    g.step = n >= 2 ? graphWidth / float(n - 1) : graphWidth;
    return g;
}

ui::Rect MidiEgCtrl::graphRect() const {
    const Metrics g = metrics();
    const float full = g.width - 2 * g.m - 1;
    const size_t n = m_nodes.size();
    // One node has no width to spread over; without nodes the empty graph takes the whole width.
    const float width = n == 1 ? 0 : full;
    // The extra pixel counts the bottom line in: levels lie from y = m to height - band - m, both
    // included.
    return {g.m, g.m, width, g.height - 2 * g.m - g.band + 1};
}

// The value is measured from its own level's minimum but scaled by the first node's range, so that
// one unit is equally high at every node. The range is taken as double, which keeps a very wide
// one from overflowing.
float MidiEgCtrl::levelY(const Metrics& g, const EgValue& level, double value) const {
    const double bottom = g.height - g.band - g.m;
    const EgValue& axis = m_nodes.front().level;
    const double range = double(axis.max) - axis.min + 1;
    // A reversed range has no length to spread the values over: they lie on the bottom line.
    if (range <= 0)
        return float(std::trunc(bottom));
    // With a height of 200 at scale 1, bottom is 136 and the graph spans 128 pixels. In a range of
    // 0 to 127 the value 64 gives 136 - 64 = 72 and 127 gives 9, one short of the top, because the
    // range counts both ends.
    const double y = bottom - (g.height - 2 * g.m - g.band) * (value - level.min) / range;
    // A value beyond the range (a zero thousands of ranges away) stops at the graph's edge: the
    // window does not clip a control's drawing, and the lines take the y as an int.
    return float(std::trunc(std::min(std::max(y, double(g.m)), bottom)));
}

// The raw value shown as zero is the negated offset: an offset of -64 puts the line at raw 64.
float MidiEgCtrl::zeroY(const Metrics& g) const {
    const EgValue& level = m_nodes.front().level;
    return levelY(g, level, -double(level.offset));
}

// A node number out of range yields the graph's lower left corner instead of reading past the
// list.
ui::Point MidiEgCtrl::getDrawPoint(int node) const {
    const Metrics g = metrics();
    if (node < 0 || node >= int(m_nodes.size()))
        return {g.m, g.height - g.band - g.m};
    float x = g.m;
    // With a fixed time each node's time is a position on one common scale, independent of the
    // nodes before it.
    if (m_info.fixed_time != 0) {
        const double t = m_nodes[size_t(node)].time.value;
        x = float(std::trunc(g.m + t / m_info.fixed_time * graphRect().width));
    } else {
        // Otherwise times are durations and add up: each moves x on by its share of one step, so
        // changing a node's time also shifts all later nodes. With a step of 50, a time of 64 out
        // of 127 moves x from 8 to 33. The truncation in each round makes a node build on its
        // predecessor's drawn x.
        for (int k = 0; k <= node; ++k) {
            const EgValue& time = m_nodes[size_t(k)].time;
            // A time whose range ends at 0 spans no length.
            if (time.max != 0)
                x = float(std::trunc(x + double(g.step) * time.value / time.max));
        }
    }
    // A time far outside its scale (a range reaching past the int's middle) stops at the
    // control's edge: the window does not clip a control's drawing, and the guide line of a
    // dragged node takes the x as an int.
    x = std::clamp(x, 0.0f, std::max(0.0f, g.width - 1));
    const EgValue& level = m_nodes[size_t(node)].level;
    return {x, levelY(g, level, level.value)};
}

// The given rect serves the box and the deleted look; the graph itself is laid out from localRect
// through metrics.
void MidiEgCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    if (isDeleted()) {
        cs.fillDeleted(painter, ui::Deflate(rect, std::trunc(scaleUIX())));
        return;
    }
    // A control without a panel counts as not grayed.
    const bool active = isEnabled() && !(panel() != nullptr && panel()->isGrayed());
    cs.drawBox(painter, rect, isFocused(), isHovered(), active);
    Colors colors;
    colors.text = active ? cs.controlTextColor() : cs.inactiveColor();
    colors.control = cs.controlColor();
    colors.panel = cs.panelColor();
    colors.zeroLine = MergeColors(colors.panel, colors.text, 0.5f);
    colors.legendCell = colors.control.brighter(0.4);
    colors.guide = MergeColors(colors.panel, colors.text, 0.25f);
    colors.graph = colors.text;
    colors.selectedNode = colors.control.brighter(0.75);
    drawGraph(painter, colors);
}

// Later layers cover earlier ones: background, fill, zero line, guides, outline, markers, legend.
// It is not const because fixValues may change nodes.
void MidiEgCtrl::drawGraph(ui::Painter& painter, const Colors& colors) {
    const ui::Rect graph = graphRect();
    if (!m_info.small) {
        const ui::Rect back{graph.x, graph.y, graph.width + 1, graph.height};
        if (isGrayed())
            painter.setVerticalGradient(back, colors.control.brighter(0.85),
                                        colors.control.brighter(0.95));
        else
            painter.setVerticalGradient(back, colors.panel.brighter(0.9),
                                        colors.panel.brighter(1.1));
        painter.fillRect(back);
    }
    // Must come before allValid and any getDrawPoint call, since it fills in defaults that both
    // the check and the positions depend on.
    fixValues();
    // Without nodes there is no curve to fill or outline.
    const bool curve = !m_nodes.empty() && allValid();
    if (curve)
        drawFill(painter, colors);
    // A negative offset means that the shown zero lies above raw 0, so the curve may run on both
    // sides of it. The line needs no valid levels, just the offset, and is drawn even while the
    // curve is left out.
    if (!m_nodes.empty() && m_nodes.front().level.offset < 0) {
        const Metrics g = metrics();
        painter.setLineStyle(ui::LineDashed);
        painter.setColor(colors.zeroLine);
        ui::DrawHLine(painter, int(zeroY(g)), int(graph.x), int(graph.x + graph.width - 1));
        // The painter keeps its line style, so without this the outline and the markers would come
        // out dashed.
        painter.setLineStyle(ui::LineSolid);
    }
    if (!m_info.small)
        for (int i = 0; i < int(m_nodes.size()); ++i)
            drawIndex(painter, colors, i);
    if (curve) {
        drawOutline(painter, colors);
        for (int i = 0; i < int(m_nodes.size()); ++i)
            drawNode(painter, colors, i);
    }
    drawLegend(painter, colors);
}

// Fills the area between the curve and the zero line: the path starts on that line at the first
// node's x, visits the nodes and drops back to it at the last node's x. Needs at least one node.
void MidiEgCtrl::drawFill(ui::Painter& painter, const Colors& colors) const {
    const Metrics g = metrics();
    const ui::Rect graph = graphRect();
    const int a = m_info.small ? 80 : 128;
    // Scales the colour's own alpha instead of replacing it: 255 becomes 128 in a full-size graph
    // and 80 in a small one.
    const Color top = WithAlpha(colors.graph, colors.graph.alpha() * a / 255);
    const Color clear = WithAlpha(colors.graph, 0);
    // Around a shown zero the colour is strong at both ends and clear between them; the split is a
    // fixed 0.5, not the zero line's actual place.
    if (m_nodes.front().level.offset < 0)
        painter.setVerticalGradient(graph, 0.5f, top, clear, clear, top);
    else
        painter.setVerticalGradient(graph, top, clear);
    const float yZero = zeroY(g);
    ui::Path path;
    ui::Point previous{getDrawPoint(0).x, yZero};
    path.begin(previous, ui::PathFilled);
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        const ui::Point p = getDrawPoint(i);
        // A stepped curve holds the previous level up to the new node's x and then jumps. For the
        // first node this repeats the starting point, which adds no area.
        if (m_info.step)
            path.lineTo({p.x, previous.y});
        path.lineTo(p);
        previous = p;
    }
    path.lineTo({previous.x, yZero});
    path.end(ui::PathClosed);
    painter.drawPath(path, 0, ui::EdgeSquare);
}

// Follows the same corners as drawFill but stays open and leaves out the edges to the zero line. A
// single node has no line to draw.
void MidiEgCtrl::drawOutline(ui::Painter& painter, const Colors& colors) const {
    if (m_nodes.size() < 2)
        return;
    painter.setColor(MergeColors(colors.panel, colors.graph, m_info.small ? 0.6f : 0.85f));
    painter.setNoFill();
    ui::Path path;
    ui::Point previous = getDrawPoint(0);
    path.begin(previous, ui::PathStroked);
    for (int i = 1; i < int(m_nodes.size()); ++i) {
        const ui::Point p = getDrawPoint(i);
        if (m_info.step)
            path.lineTo({p.x, previous.y});
        path.lineTo(p);
        previous = p;
    }
    path.end(ui::PathOpen);
    ui::DrawPath(painter, path, ui::EdgeSquare);
}

// The first node gets its marker even when it cannot be adjusted, so the start of the curve stays
// visible.
void MidiEgCtrl::drawNode(ui::Painter& painter, const Colors& colors, int node) const {
    if (node > 0 && !isAdjustable(node))
        return;
    const float u = scaleUIX();
    const int d = int(std::trunc((m_info.small ? 3 : 7) * u));
    const int half = d / 2;
    const ui::Point p = getDrawPoint(node);
    if (m_info.small) {
        painter.fillRect({p.x - float(half), p.y - float(half), float(d), float(d)}, colors.graph);
        return;
    }
    const bool selected = node == m_selected;
    // An odd size centres the circle in the middle of a pixel: at scale 1, d is 7 and half is 3,
    // so the centre is p.x + 0.5 with radius 3, or 4 when selected.
    const ui::Point centre{p.x - float(half) + float(d) / 2, p.y - float(half) + float(d) / 2};
    const float radius = float(half + (selected ? 1 : 0));
    painter.setFillColor(colors.graph);
    painter.setColor(selected ? colors.selectedNode : colors.graph);
    painter.drawCircle(centre, radius, radius, float(painter.lineWidth()));
}

// Guide lines appear during a drag for the dragged node, one per direction in which it can be
// adjusted.
void MidiEgCtrl::drawIndex(ui::Painter& painter, const Colors& colors, int node) const {
    if (!m_dragging || node != m_selected)
        return;
    const Metrics g = metrics();
    const EgNode& n = m_nodes[size_t(node)];
    const ui::Point p = getDrawPoint(node);
    painter.setLineStyle(ui::LineDotted);
    painter.setColor(colors.guide);
    if (n.time.adjustable)
        ui::DrawVLine(painter, int(p.x), int(g.m), int(g.height - g.band - g.m));
    if (n.level.adjustable) {
        const float right = g.m + g.step * float(m_nodes.size() - 1);
        ui::DrawHLine(painter, int(p.y), int(g.m), int(right));
    }
    painter.setLineStyle(ui::LineSolid);
}

// Three rows: node labels, times, levels. The first column holds the row titles, and a node with
// neither name nor label gets no column.
void MidiEgCtrl::drawLegend(ui::Painter& painter, const Colors& colors) const {
    if (m_info.small)
        return;
    const Metrics g = metrics();
    const float u = g.u;
    int columns = 1;
    for (const EgNode& node : m_nodes)
        if (!node.name.empty() || !node.label.empty())
            ++columns;
    const ui::Font plain = font();
    const ui::Font heavy = plain.weighted(300);
    const float shift = std::trunc(6 * u);
    const float gap = std::trunc(2 * u);
    const float r = std::trunc(kLegendRow * u);
    const float y0 = g.height - g.band;
    const float y1 = y0 + r + 1;
    const float y2 = y1 + r + 1;
    // The row titles' column is at least as wide as its longer title (a narrow envelope with
    // many nodes would cut "Level" otherwise); the node columns share what is left.
    const float full = g.width - 2 * g.m;
    // The font has to be set before the titles are measured.
    painter.setFont(plain);
    const float titles =
        float(std::max(painter.getTextWidth(m_info.label1), painter.getTextWidth(m_info.label2)));
    // For a width of 200, five columns and titles 46 wide with a gap of 2, an even share would be
    // 40; the titles take 48 and the four node columns get 152 / 4 = 38 each.
    const float T = std::max(std::trunc(full / float(columns)), titles + gap);
    const float C = columns > 1 ? std::trunc((full - T) / float(columns - 1)) : T;
    const float c = C - gap;
    const float t = T - gap;

    auto text = [&](ui::Rect box, const std::string& s, ui::TextAlign align, bool bold) {
        if (s.empty())
            return;
        painter.setFont(bold ? heavy : plain);
        painter.setColor(colors.text);
        painter.drawText(box, s, align, {});
    };
    // Shifting the box left by 6 units leaves a margin to the right of the right-aligned text.
    text({g.m - shift, y1, t, r}, m_info.label1, ui::TextRight, false);
    text({g.m - shift, y2, t, r}, m_info.label2, ui::TextRight, false);
    int j = 0;
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        const EgNode& node = m_nodes[size_t(i)];
        if (node.name.empty() && node.label.empty())
            continue;
        ++j;
        // Counts shown nodes, not list positions, so skipped nodes leave no hole.
        const float x = g.m + T + float(j - 1) * C;
        const bool selected = i == m_selected;
        painter.fillRect({x, y0, c, r}, colors.legendCell);
        text({x, y0, c - std::trunc(4 * u), r}, node.label, ui::TextRight | ui::TextVCenterLow,
             selected);
        text({x - shift, y1, c, r}, node.time.toString(), ui::TextRight,
             selected && node.time.adjustable);
        text({x - shift, y2, c, r}, node.level.toString(), ui::TextRight,
             selected && node.level.adjustable);
    }
}
