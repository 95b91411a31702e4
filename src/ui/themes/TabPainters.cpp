/*
 * Paints the strip behind a row of tabs and the single tabs on it. drawTabItem deals with three
 * kinds in turn: underlined tabs, tabs with rounded tops, and slanted tabs for a strip at the
 * bottom; the first two return early. Whatever the kind, it returns the points of the tab's shape.
 * SetTabFace only chooses the fill, which the next drawPath uses, so the two belong together.
 */
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

void SetTabFace(Painter& p, Rect r, Color c, int theme, bool top) {
    if (theme == ThreeDTheme) {
        if (top)
            p.setVerticalGradient(r, c.brighter(1.05), c);
        else
            p.setVerticalGradient(r, c, c.brighter(0.975));
    } else if (theme == GlassTheme) {
        p.setVerticalGradient(r, 0.3f, c.brighter(1.1), c.brighter(0.97), c.brighter(0.93),
                              c.brighter(1.1));
    } else {
        p.setFillColor(c);
    }
}

float Distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The closed outline through the four corners, each rounded, beginning on the side from the
// second corner towards the first.
Path RoundedOutline(const std::vector<Point>& c, float radius) {
    // The path starts d away from the second corner, at most half the side: radius 3.3 on a side
    // of 10 gives f = 0.33, and on a side of 4 it gives 0.5.
    const float d = std::min(radius, Distance(c[1], c[0]) / 2);
    const float len = Distance(c[1], c[0]);
    // Two equal corners give length 0; the path then starts at the corner itself instead of
    // dividing by zero.
    const float f = len > 0 ? d / len : 0;
    Path path;
    path.begin({c[1].x + (c[0].x - c[1].x) * f, c[1].y + (c[0].y - c[1].y) * f}, PathFilled);
    // Visits corners 1, 2, 3 and then 0, each with its neighbours before and after, so c must hold
    // four points.
    for (size_t i = 1; i <= 4; ++i)
        AddRoundedCorner(path, c[(i + 3) % 4], c[i % 4], c[(i + 1) % 4], radius);
    path.end(PathClosed);
    return path;
}

} // namespace

void ColorSettings::drawTabBackground(Painter& p, Rect r, bool top) const {
    const int theme = CurrentTheme();
    const Color panel = panelColor();
    if (theme == FlatTheme) {
        p.fillRect(r, panel);
    } else if (theme == RoundedTheme) {
        const float radius = 4.18f * p.scaleUIX();
        p.setFillColor(panel);
        p.drawPath(top ? TopRoundedPath(r, radius) : BottomRoundedPath(r, radius), 0, EdgeSquare);
    } else if (top) {
        p.fillGradient(r, panel.brighter(0.9), panel.brighter(1.1), Vertical);
    } else {
        const Rect s = CutToOrigin(r);
        // The upper band is at most 6 high; a strip of 4 gives it all 4 and leaves the second
        // gradient no height.
        const float h = std::min(s.height, 6.0f);
        p.fillGradient({s.x, s.y, s.width, h}, panel.brighter(0.87), panel.brighter(0.92),
                       Vertical);
        p.fillGradient({s.x, s.y + h, s.width, s.height - h}, panel.brighter(0.93),
                       panel.brighter(1.0), Vertical);
    }
}

std::vector<Point> ColorSettings::drawTabItem(Painter& p, Rect r, bool underline, Color border,
                                              bool top, bool selected, bool hovered,
                                              std::optional<Color> color) const {
    const int theme = CurrentTheme();
    const float u = p.scaleUIX();
    const float lw = float(p.lineWidth());
    const bool shaded = theme == ThreeDTheme || theme == GlassTheme;
    Color c = color.value_or(buttonColor());
    if (!selected && !hovered)
        c = c.brighter(0.98);
    // Only a selected underlined tab paints anything, but the others still return their rectangle.
    if (underline) {
        if (selected) {
            const float k = std::trunc(4 * u);
            p.fillRect({r.x + k, r.y + r.height - 2 * lw, r.width - 2 * k, 2 * lw}, accentColor());
        }
        return make_rect(r);
    }
    if (top) {
        const float two = std::trunc(2 * u);
        // Moved in by half a line because the stroke is centred on the path. The width is kept, so
        // the right border lies half a line past r.
        Rect t{r.x + lw / 2, r.y + lw / 2 + two, r.width, r.height - lw / 2 - two};
        if (!selected) {
            const int n = int(std::trunc(3 * u));
            // An unselected tab is smaller but keeps the same bottom edge: with u and lw at 1, n
            // is 3 and the tab loses 2 at the left, right and top.
            t = {t.x + float(n - n / 2), t.y + float(n / 2) + lw, t.width - float(n) - lw,
                 t.height - float(n / 2) - lw};
        }
        SetTabFace(p, t, c, theme, true);
        p.setColor(border);
        p.drawPath(TopRoundedPath(t, TintRadius(theme, u)), lw, EdgeSquare);
        if (ColorWeight(c) >= 1032 && shaded) {
            p.setColor(Color::fromRgb(255, 255, 255, 20));
            const Rect inner{t.x + lw, t.y + lw, t.width - 2 * lw, t.height - lw};
            p.drawPath(TopRoundedPath(inner, 3.2f * u), lw, EdgeSquare);
        }
        return make_rect(t);
    }
    // How far each side slants: a tab 24 high gives trunc(9.17) = 9.
    const float t = std::trunc(0.381966f * r.height);
    const Rect s = selected ? Rect{r.x, r.y - lw, r.width, r.height + 0.67f * lw}
                            : Rect{r.x, r.y - lw / 2, r.width, r.height + 0.37f * lw};
    const std::vector<Point> result = make_trapezoid(s, 0, t);
    // The gradient spans the tab itself, not the taller outline that is drawn with it.
    SetTabFace(p, s, c, theme, false);
    p.setColor(border.brighter(0.85));
    // The outline's sides continue the tab's sides upwards beyond the strip.
    const auto outline =
        make_trapezoid({s.x - t, s.y - s.height, s.width + 2 * t, 2 * s.height}, 0, 2 * t);
    const float radius = theme == FlatTheme ? 0 : theme == RoundedTheme ? 3.3f * u : 2.5f * u;
    // Twice the height with twice the slant keeps the slope of the tab's sides: for t = 9 the
    // outline starts 9 further out and is back at the tab's own edge at s.y. Its upper corners are
    // rounded too, but lie above the tab.
    p.drawPath(RoundedOutline(outline, radius), lw, EdgeSquare);
    if (ColorWeight(c) >= 1032 && shaded) {
        p.setColor(Color::fromRgb(255, 255, 255, 20));
        p.clip({s.x, s.y + lw / 2, s.width, s.height - lw - 2.5f * u});
        p.drawLine({result[0].x + lw, result[0].y}, {result[1].x + lw, result[1].y}, lw);
        p.drawLine({result[3].x - lw, result[3].y}, {result[2].x - lw, result[2].y}, lw);
        p.cancelClip();
    }
    return result;
}

} // namespace ui
