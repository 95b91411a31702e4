/*
 * Paints the knob from the outside in: the title line is cut off first, and the remaining area
 * gives the sizes of the disc, the ring and the gap between them. The value is turned into an
 * angle by AngleOf, which places both the pointer line and the coloured arc, so the two agree.
 * draw also records the disc in m_circleRect, from which the tip's position is taken.
 */
#include "editor/controls/ctrls/MidiKnob.h"

#include "ui/layout/RectIterator.h"
#include "ui/painting/Decorations.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// The ring runs from max at -45 degrees counter-clockwise through the top to min at 225.
constexpr double kMinAngle = 225;
constexpr double kSweep = 270;

struct ArcColors {
    Color left;
    Color right;
};

// On a light control both ends are equal, which makes the gradient a flat colour.
ArcColors RedPair(bool light) {
    return light ? ArcColors{Color::fromRgb(192, 0, 0), Color::fromRgb(192, 0, 0)}
                 : ArcColors{Color::fromRgb(224, 0, 0), Color::fromRgb(255, 80, 80)};
}

ArcColors GreenPair(bool light) {
    return light ? ArcColors{Color::fromRgb(0, 192, 0), Color::fromRgb(0, 192, 0)}
                 : ArcColors{Color::fromRgb(0, 208, 0), Color::fromRgb(64, 255, 64)};
}

// For 0 to 100, the value 0 gives 225, 50 gives 90 (straight up) and 100 gives -45. An empty range
// counts as full, which avoids a division by zero. Working in doubles keeps max - min from
// overflowing an int.
double AngleOf(double v, int min, int max) {
    const double f = max == min ? 1.0 : (v - min) / (double(max) - min);
    return kMinAngle - kSweep * f;
}

ui::Rect Grown(ui::Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

double MidiKnob::valueAngle(int v) const {
    return AngleOf(v, m_info.min, m_info.max);
}

ui::Rect MidiKnob::drawTextLine(ui::Painter& painter, ui::Rect rect) const {
    if (panel() == nullptr || panel()->direction() != ui::Vertical || m_info.title.empty())
        return rect;
    const float u = scaleUIX();
    const float h =
        std::trunc(float(getMetric(ui::Scaler::Metrics(ctrl_detail::kControlHeightMetric))) * u);
    const float g = std::trunc(float(m_info.margin) * u);
    ui::RectIterator<ui::Vertical> it(rect);
    ui::Rect line;
    ui::Rect area;
    if (!m_info.bottom) {
        line = it.next(h);
        it.next(g);
        area = it.rest();
    } else {
        // With the title below, the knob's area leaves h + g free, so that after the gap the line
        // still gets its height h.
        area = it.nextR(h + g);
        it.next(g);
        line = it.rest();
    }
    const ui::ColorSettings& cs = colorSettings();
    Color color = cs.panelTextColor();
    if (isGrayed())
        color = ui::WithAlphaTimes(color, ctrl_detail::kDimmed);
    const ui::Font widgetFont = font();
    painter.setFont(m_info.bold ? widgetFont.weighted(300) : widgetFont);
    painter.setColor(color);
    // The value can replace the title in this line; while it is unknown (-1), the title is shown.
    const std::string text =
        m_info.value_title && m_value != -1 ? m_info.displayValue(m_value) : m_info.title;
    painter.drawText(line, text, ui::TextHCenter | ui::TextVCenter, {});
    return area;
}

void MidiKnob::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const Color c = cs.controlColor();
    const ui::Rect area = drawTextLine(painter, rect);

    // L is the ring's width, M the gap between disc and ring, n the margin for both. An area 200
    // high gives L 22, M 11 and n 33, so the square is at most 200 - 33 - 11 = 156 high. Only M is
    // kept free below, where the ring is open.
    const float L = std::max(0.11f * area.height, 1.0f);
    const float M = std::max(L / 2, 1.0f);
    const float n = std::trunc(L + M + 0.5f);
    ui::Rect square{area.x + n, area.y + n, area.width - 2 * n, area.height - n - M};
    const float d = std::min(square.width, square.height);
    square.setWidth(d, ui::HCenterWhole);
    square.setHeight(d, ui::VCenterWhole);
    // Stored before the early return, so the tip's position follows the layout even when the area
    // is too small to paint.
    m_circleRect = square;
    if (square.x < 0 || square.height < 0)
        return;
    // This is the middle line of the ring's stroke: with L 22 and M 11 it lies 22 outside the
    // disc, and the stroke covers 11 to 33.
    const ui::Rect ring = Grown(square, M + L / 2);

    if (isDeleted()) {
        painter.setFillColor(cs.deletedColor());
        painter.fillCircle(Grown(square, M));
        return;
    }
    painter.setVerticalGradient(square, c.luminated(1.05), c.luminated(0.84));
    painter.fillCircle(square);

    painter.setVerticalGradient(square, Color::fromRgb(255, 255, 255, 22),
                                Color::fromRgb(0, 0, 0, 22));
    // The pen takes over the gradient before filling is switched off, so only the rim is drawn.
    // Inset by L / 4 and L / 2 wide, it reaches from the disc's edge inwards.
    painter.penFromBrush();
    painter.setNoFill();
    painter.drawCircle(Grown(square, -L / 4), L / 2);

    painter.setColor(ui::WithAlphaTimes(c, 0.56f));
    painter.drawArc(ring, -45, float(kSweep), L, ui::EdgeThemed);

    if (m_value != -1)
        drawValue(painter, square, ring, area, L);

    if (isFocused()) {
        const float k = std::round(L + M);
        const ui::Rect corners =
            ui::Rect{square.x - k, area.y, square.width + 2 * k, area.height}.pixelized();
        painter.setColor(cs.accentColor());
        painter.setNoFill();
        ui::DrawCorners(painter, corners, int(4 * scaleUIX()));
    }
}

void MidiKnob::drawValue(ui::Painter& painter, ui::Rect square, ui::Rect ring, ui::Rect area,
                         float ringWidth) const {
    const Color c = colorSettings().controlColor();
    // The weights add up to 8 and 1536 is 8 * 192, so a grey counts as light from 192 upwards.
    const bool light = 2 * c.red() + 5 * c.green() + c.blue() >= 1536;
    const bool grayed = isGrayed();
    const double a = valueAngle(m_value);

    painter.setColor(Color::fromRgb(250, 250, 250, grayed ? 96 : 255));
    painter.drawLine(square.getDegPoint(a, 0.4), square.getDegPoint(a, 0.92), 1.3f * scaleUIX());

    auto arc = [&](double start, double sweep, ArcColors colors) {
        // The gradient spans the whole area, not the arc, so each point of the ring keeps its
        // colour while the arc grows.
        painter.setHorizontalGradient(area, colors.left, colors.right);
        painter.penFromBrush();
        painter.drawArc(ring, float(start), float(sweep), ringWidth, ui::EdgeSquare);
    };
    auto plainArc = [&](double start, double sweep, Color color) {
        painter.setColor(color);
        painter.drawArc(ring, float(start), float(sweep), ringWidth, ui::EdgeSquare);
    };
    if (m_info.spot) {
        if (grayed)
            plainArc(a - 4, 8, Color::fromRgb(250, 250, 250, 96));
        else
            arc(a - 4, 8, RedPair(light));
    } else if (m_info.offset != 0) {
        // Negated as a double: the lowest offset puts the shown zero one past the int.
        const double z = AngleOf(-double(m_info.offset), m_info.min, m_info.max);
        // Angles fall as values rise, so a > z means below the shown zero. With offset -64 and a
        // range of 0 to 128, z is 90: the value 32 gives a red arc from 90 to 157.5, 96 a green
        // one from 22.5 to 90, and 64 none.
        if (a > z)
            arc(z, a - z, RedPair(light));
        else if (a < z)
            arc(a, z - a, GreenPair(light));
    } else if (grayed) {
        plainArc(a, kMinAngle - a, Color::fromRgb(140, 140, 140, 96));
    } else {
        arc(a, kMinAngle - a, RedPair(light));
    }
}
