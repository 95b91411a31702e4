/*
 * Draws the progress bar, the slider and the pair of spin arrows in the colours of a set. Sizes
 * follow from the rectangle and the UI scale, shapes from the theme current at the call. Both bars
 * paint a pale trough first and the accent-coloured part over it, so the order of the two steps
 * matters.
 */
#include "ui/painting/Painter.h"
#include "ui/painting/Symbols.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/themes/ThemeShapes.h"

#include <cmath>

namespace ui {

void ColorSettings::drawProgress(Painter& p, Rect r, float fraction) const {
    const int theme = CurrentTheme();
    const float lw = float(p.lineWidth());
    // At a scale of 1 this is 7, which makes the radius 3.5 in the Rounded theme, 0 in the Flat
    // one and about 2.33 in the others.
    const float seven = std::trunc(7 * p.scaleUIX());
    const float radius = theme == FlatTheme ? 0 : theme == RoundedTheme ? seven * 0.5f : seven / 3;
    p.setColor(Black(28 / 255.0f));
    p.setFillColor(Black(10 / 255.0f));
    p.drawRoundedRect(Deflate(r, lw / 2), lw, radius);

    const Color accent = accentColor();
    p.setColor(accent);
    if (IsFlatLook(theme))
        p.setFillColor(accent);
    else
        p.setVerticalGradient(r, accent.luminated(1.02), accent.luminated(0.98));
    const float bar = fraction * r.width;
    Rect shape = r;
    if (theme == RoundedTheme) {
        // There is room for both round ends, so the bar is drawn whole. With a radius of 3.5 and a
        // width of 100, a fraction of 0.5 gives 50 and ends here; 0.05 gives 5, less than 7, and
        // becomes a shape 7 wide clipped to 5.
        if (bar > 2 * radius) {
            p.drawRoundedRect(Deflate({r.x, r.y, bar, r.height}, lw / 2), lw, radius);
            return;
        }
        shape = {r.x, r.y, 2 * radius, r.height};
    }
    // A short bar is a clipped piece of the full rounded shape, so its left end stays rounded.
    p.clip({r.x, r.y, bar, r.height});
    p.drawRoundedRect(Deflate(shape, lw / 2), lw, radius);
    p.cancelClip();
}

Rect ColorSettings::drawSlider(Painter& p, Rect r, float value, bool focused, bool active) const {
    const int theme = CurrentTheme();
    const float lw = float(p.lineWidth());
    const float thickness = 0.2f * r.height;
    const float top = r.y + std::trunc((r.height - thickness) / 2);
    const Rect track = SnapToPixels({r.x, top, r.width, thickness});
    // Half the knob's width; ky is half its height. A height of 21 gives 8 and 8 in the Rounded
    // theme, 5 and 9 in the others. Keeping kx free at both ends holds the knob on the track: 100
    // wide with kx 8, the centre runs from 8 to 92.
    const float kx = std::floor((theme == RoundedTheme ? 0.4f : 0.24f) * r.height);
    const float ky = std::floor((theme == RoundedTheme ? 0.4f : 0.45f) * r.height);
    // Measured from 0, not from the track's x: the slider draws in its own coordinates.
    const float cx = (track.width - 2 * kx) * value + kx;
    const float cy = track.y + track.height / 2;
    const float trackRadius = theme == FlatTheme      ? 0
                              : theme == RoundedTheme ? track.height / 2
                                                      : track.height / 2.8f;
    p.setColor(Black(20 / 255.0f));
    p.setFillColor(Black(10 / 255.0f));
    p.drawRoundedRect(Deflate(track, lw / 2), lw, trackRadius);
    p.setColor(accentColor());
    p.setFillColor(accentColor());
    // The accent part is the full track shape cut at the knob's centre; the knob, drawn later,
    // covers the straight cut.
    p.clip({track.x, track.y, cx, track.height});
    p.drawRoundedRect(Deflate(track, lw / 2), lw, trackRadius);
    p.cancelClip();

    p.setColor(buttonColor().brighter(focused ? 0.74 : 0.78));
    p.setFillColor(buttonColor().brighter(active ? 0.95 : 1.0));
    if (theme == RoundedTheme) {
        p.drawCircle(Point{cx, cy}, kx - lw / 2, ky - lw / 2, lw);
    } else {
        const Rect knob = SnapToPixels({cx - kx, cy - ky, 2 * kx, 2 * ky});
        p.drawRoundedRect(Deflate(knob, lw / 2), lw, ButtonRadius(theme, p.scaleUIX()));
    }
    return {cx, cy, kx, ky};
}

void ColorSettings::drawArrows(Painter& p, Rect r, bool upUnavailable, bool upPressed,
                               bool downUnavailable, bool downPressed) const {
    const float u = p.scaleUIX();
    const int margin = int(std::trunc(4 * u));
    const int aw = int(std::trunc(4.4f * u));
    // At a scale of 1 the margin and the arrow's width are 4 and its height is 2, so the rectangle
    // must be at least 12 by 12. Both tests come before any drawing, so there is never just one
    // arrow.
    if (float(aw) > r.width - float(2 * margin))
        return;
    const int ah = (aw + 1) / 2;
    if (float(2 * ah) > r.height - float(2 * margin))
        return;
    const float ax = r.x + r.width - float(margin) - float(aw);
    p.setColor(arrowColor(upUnavailable, upPressed));
    DrawVerArrow(p, {ax, r.y + float(margin), float(aw), float(ah)}, false, std::nullopt);
    p.setColor(arrowColor(downUnavailable, downPressed));
    DrawVerArrow(p, {ax, r.y + r.height - float(margin + ah), float(aw), float(ah)}, true,
                 std::nullopt);
}

} // namespace ui
