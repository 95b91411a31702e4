/*
 * Turns the slice values into angles and paints them in order. The sum comes first because a sweep
 * is a slice's share of it, and a running start angle puts each drawn slice where the last one
 * ended.
 */
#include "ui_dialogs/charts/PieChart.h"

#include "ui/painting/Painter.h"

#include <algorithm>
#include <cmath>

PieChart::PieChart(ui::Window& window) : ui::Widget(window, "") {
    setTransparent(true);
    setTabStop(false);
}

PieChart::~PieChart() = default;

void PieChart::draw(ui::Painter& p, ui::Rect) {
    int total = 0;
    for (const Slice& slice : slices)
        total += slice.value;
    if (slices.empty() || total == 0)
        return;
    // Half a device pixel puts the edges on pixel centres.
    const float shift = std::max(std::floor(scaleUIX()), 1.0f) / 2;
    p.translate(shift, shift);
    const ui::Rect area = localRect();
    float start = 0;
    for (const Slice& slice : slices) {
        p.setVerticalGradient(area, slice.color.brighter(1.05), slice.color.brighter(0.95));
        // A slice that makes up the whole sum, such as 5 in {0, 5, 0}, becomes a full circle;
        // break leaves only the loop, so the shift below is still undone.
        if (slice.value == total) {
            p.drawCircle(area, 0);
            break;
        }
        if (slice.value <= 0)
            continue;
        // Values 1 and 3 give sweeps of 90 and 270 degrees.
        const float sweep = float(slice.value) * 360.0f / float(total);
        // drawPie turns the negative way of y-down angles: counter-clockwise on screen.
        p.drawPie(area, start, sweep, 0);
        start += sweep;
    }
    p.translate(-shift, -shift);
}
