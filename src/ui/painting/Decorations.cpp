/*
 * Draws the decorations of controls by reducing them to lines, filled rectangles, gradients and
 * pieces of text handed to the painter. The slider, the spot and the dotted row share one path:
 * Fraction turns the value into a share of its range, and that share is scaled to the width or to
 * a count of segments. The functions keep no state of their own between calls, but the frames, the
 * selection background and the filtered text set the painter's pen or fill colour and do not put
 * the old one back.
 */
#include "ui/painting/Decorations.h"

#include "core/text/StringUtils.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ui {
namespace {

// Where the value lies between min and max, 0 to 1 (1 when they are equal: a full bar). The
// ends are compared as ints, since near the int's limits ends apart round to one float, and the
// differences are taken in 64 bits: a range over the whole int is wider than an int holds.
float Fraction(int min, int max, int value) {
    // Equal ends are handled first because the division below would have a zero divisor.
    if (min == max)
        return 1;
    // The result is not limited to 0..1: in a range of 0 to 10 a value of 3 gives 0.3 and a value
    // of 15 gives 1.5.
    return float(std::int64_t(value) - min) / float(std::int64_t(max) - min);
}

} // namespace

void DrawCorners(Painter& painter, Rect r, int length) {
    const float lw = float(painter.lineWidth());
    const float l = float(length);
    // Leaves out the band between the arms, so lines drawn over the full height show only at their
    // ends. With a height of 100 and a length of 10 the band starts 10 down and is 80 high.
    painter.clipInv(r, {r.x, r.y + l, r.width, r.height - 2 * l});
    painter.drawLine({r.x + lw / 2, r.y}, {r.x + lw / 2, r.y + r.height}, lw);
    painter.drawLine({r.x + r.width - lw / 2, r.y}, {r.x + r.width - lw / 2, r.y + r.height}, lw);
    // The first exclusion has to go before the next is set, since the horizontal lines lose their
    // middle in x, not in y.
    painter.cancelClipInv();
    painter.clipInv(r, {r.x + l, r.y, r.width - 2 * l, r.height});
    painter.drawLine({r.x, r.y + lw / 2}, {r.x + r.width, r.y + lw / 2}, lw);
    painter.drawLine({r.x, r.y + r.height - lw / 2}, {r.x + r.width, r.y + r.height - lw / 2}, lw);
    painter.cancelClipInv();
}

void DrawFrame(Painter& painter, Rect r, Color topLeft, Color bottomRight) {
    // The order decides the shared corners: the top line is drawn over the right one and the
    // bottom line over the left one. With opaque colours the top right corner therefore ends in
    // topLeft and the bottom left corner in bottomRight.
    painter.setColor(topLeft);
    DrawLeftLine(painter, r);
    painter.setColor(bottomRight);
    DrawRightLine(painter, r);
    painter.setColor(topLeft);
    DrawTopLine(painter, r);
    painter.setColor(bottomRight);
    DrawBottomLine(painter, r);
}

void DrawFrame(Painter& painter, Rect r, Color color) {
    DrawFrame(painter, r, color, color);
}

void DrawSelectionBackground(Painter& painter, Rect r, Color color, bool roundTop,
                             bool roundBottom) {
    painter.setFillColor(color);
    const float radius = 4.2f * painter.scaleUIX();
    // With neither flag set the last branch would pick the bottom-rounded path, so that case must
    // be taken here.
    if (Mac_GetVersion() < 1100 || radius == 0 || (!roundTop && !roundBottom)) {
        painter.fillRect(r);
    } else if (roundTop && roundBottom) {
        painter.fillRoundedRect(r, radius);
    } else {
        const Path path = roundTop ? TopRoundedPath(r, radius) : BottomRoundedPath(r, radius);
        painter.drawPath(path, 0, EdgeSquare);
    }
}

void DrawSlider(Painter& painter, Rect r, Color from, Color to, Color rest, int min, int max,
                int value, bool reversed) {
    if (min > max || value == -1 || r.height <= 0)
        return;
    const float f = Fraction(min, max, value);
    // The width of the uncovered part. For a width of 101 and a fraction of 0.25 it is 75, leaving
    // 26 of gradient; at min it is 100, so a sliver of 1 still shows.
    const float n = std::trunc((r.width - 1) - f * (r.width - 1));
    if (reversed) {
        // The gradient spans the whole rectangle and the rest is painted over it, so the colour at
        // a given place does not shift as the value changes.
        painter.fillGradient(r, to, from, Horizontal);
        painter.fillRect({r.x, r.y, n, r.height}, rest);
    } else {
        painter.fillGradient(r, from, to, Horizontal);
        painter.fillRect({r.x + r.width - n, r.y, n, r.height}, rest);
    }
}

void DrawSpot(Painter& painter, Rect r, Color color, int min, int max, int value, int size) {
    if (max < min || size <= 0)
        return;
    const float f = Fraction(min, max, value);
    // Centres the marker on the value, with half the size rounded down: width 100, fraction 0.5
    // and size 5 give 48.
    float sx = std::trunc(r.x + r.width * f - float(unsigned(size) / 2));
    if (sx + float(size) > r.x + r.width)
        sx -= sx + float(size) - (r.x + r.width);
    // The left edge is checked last and wins: a marker wider than the rectangle starts at its left
    // edge and sticks out on the right.
    if (sx < r.x)
        sx = r.x;
    painter.fillRect({sx, r.y, float(size), r.height}, color);
}

void DottedFill(Painter& painter, Rect r, Color on, Color off, int min, int max, int value,
                int value2, int segment, int gap) {
    const int seg = segment >= 2 ? segment : 1;
    const int step = gap >= 1 ? seg + gap : seg;
    // The index of the last segment, not their number, hence the loop up to and including it. A
    // width of 100 with segments of 3 and gaps of 1 gives 99 / 4 = 24, so 25 segments.
    const int count = (int(std::trunc(r.width)) - 1) / step;
    if (count < 0)
        return;
    int lit = count;
    int mark = count;
    if (min != max) {
        lit = int(std::trunc(Fraction(min, max, value) * float(count)));
        mark = int(std::trunc(Fraction(min, max, value2) * float(count)));
    }
    // A single missing value is enough to switch off the comparison for the whole row.
    const bool unset = value == -1 || value2 == -1;
    for (int i = 0; i <= count; ++i) {
        bool isOn = true;
        // With a range of 0 to 8 and count 8, value 2 and value2 6 leave 2 to 6 off and the others
        // on. Swapped, value 6 and value2 2 turn on only 3 to 5.
        if (!unset)
            isOn = value2 < value ? (mark < i && i < lit) : (i < lit || i > mark);
        painter.fillRect({r.x + float(i * step), r.y, float(seg), r.height}, isOn ? on : off);
    }
}

void DrawPartialCheck(Painter& painter, Rect r, Color color) {
    // A whole-number inset keeps the mark aligned to pixels as the rectangle is: a width of 16
    // gives 4 on each side. The height is inset by the same amount.
    const float k = std::floor(0.3f * r.width);
    painter.fillRect({r.x + k, r.y + k, r.width - 2 * k, r.height - 2 * k}, color);
}

void DrawItemWithFilter(Painter& painter, Rect r, std::string_view text, std::string_view filter,
                        bool colorize, Color textColor) {
    const int at = filter.empty() ? -1 : qv::l_ifind(text, filter);
    if (at < 0) {
        painter.setColor(textColor);
        painter.drawText(r, text, TextLeft, {});
        return;
    }
    float hue, saturation, lightness;
    AccentColor().toHSL(hue, saturation, lightness);
    // Only the hue of the accent colour is used; full saturation and a fixed lightness keep the
    // match readable when the accent is pale or grey.
    const Color highlight = Color::fromHSL(hue, 1.0f, 0.41f);
    const size_t start = size_t(at);
    // The cut is by bytes, the match counted as long as the filter: "Main.cpp" with "CPP" gives
    // "Main.", "cpp" and an empty piece.
    const std::string_view pieces[3] = {text.substr(0, start), text.substr(start, filter.size()),
                                        text.substr(start + filter.size())};
    const Color pens[3] = {textColor, highlight, textColor};
    float offset = 0;
    for (int i = 0; i < 3; ++i) {
        if (colorize)
            painter.setColor(pens[i]);
        painter.drawText({r.x + offset, r.y, r.width - offset, r.height}, pieces[i], TextLeft, {});
        // Unrounded widths are summed, so rounding errors do not pile up between the pieces.
        offset += painter.getTextWidthF(pieces[i]);
    }
}

} // namespace ui
