/*
 * Paints buttons, boxes and borders, and supplies the corner radii and outline points for other
 * shapes. A painter first settles the brush and the pen for the theme and the control's state,
 * then draws one rounded shape with both. drawBox prepares the fill and hands over to drawBorder,
 * which draws fill and outline together. The painter's pen and brush are the shared state, so the
 * order in which they are set decides the result.
 */
#include "ui/painting/Decorations.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>

namespace ui {
namespace {

bool IsShadedLook(int theme) {
    return theme == ThreeDTheme || theme == GlassTheme;
}

bool IsOpaqueWhiteOrBlack(Color c) {
    return c == Color::fromRgb(255, 255, 255) || c == Color::fromRgb(0, 0, 0);
}

// The face of an enabled button from its base colour f.
void SetButtonFace(Painter& p, Rect r, Color f, bool pressed, int theme) {
    if (theme == ThreeDTheme) {
        if (pressed)
            p.setVerticalGradient(r, f.brighter(0.97), f.brighter(0.99));
        else
            p.setVerticalGradient(r, f.brighter(1.05), f.brighter(0.975));
    } else if (theme == GlassTheme) {
        if (pressed)
            p.setVerticalGradient(r, MergeColors(f.brighter(0.93), f.brighter(1.1), 0.38f),
                                  f.brighter(1.1));
        else
            p.setVerticalGradient(r, 0.48f, f.brighter(1.1), f.brighter(0.97), f.brighter(0.93),
                                  f.brighter(1.1));
    } else {
        // The flat looks have no gradient; pressing only darkens the face slightly.
        p.setFillColor(pressed ? f.brighter(0.99) : f);
    }
}

} // namespace

void ColorSettings::drawButton(Painter& p, Rect r, Color c, bool onPanel, bool framed, bool focused,
                               bool hovered, bool pressed, bool enabled) const {
    const int theme = CurrentTheme();
    const float u = p.scaleUIX();
    const float lw = float(p.lineWidth());
    const float radius = ButtonRadius(theme, u);
    // Without this the shadow outline below would be filled with whatever brush the caller had
    // left.
    p.setNoFill();
    if (framed) {
        if (IsShadedLook(theme)) {
            const Color dark = Color::fromRgb(0xC0, 0xC0, 0xC0, 128);
            const Color light = Color::fromRgb(255, 255, 255, 128);
            DrawFrame(p, r, dark, light);
            r = Deflate(r, lw);
            DrawFrame(p, r, dark, light);
        } else {
            // The shadow reaches the bottom of the original rectangle, while the face is drawn one
            // line further in. For 80 x 24 and a line of 1 the shadow ends at 24 and the face at
            // 23, so one line shows below it.
            if (enabled && !pressed) {
                p.setColor(Black(10 / 255.0f));
                const Rect shadow{r.x + 2 * lw, r.y + lw, r.width - 4 * lw, r.height - lw};
                p.drawRoundedRect(Deflate(shadow, lw / 2), lw, radius);
            }
            // Done in every state, with or without a shadow, so the face keeps its place when
            // pressed or disabled.
            r = Deflate(r, lw);
        }
    }
    Color b = buttonBorderColor(onPanel);
    if (!enabled) {
        p.setColor(WithAlphaTimes(b, 136 / 255.0f));
        // The mix on the right is the one workspaceColor makes. The face is then moved 56 per cent
        // of the way to the colour behind it, so a disabled button fades into its surroundings.
        const Color back = onPanel ? panelColor() : MergeColors(panelColor(), windowColor(), 0.71f);
        p.setFillColor(MergeColors(c, back, 0.56f));
    } else if (pressed) {
        p.setColor(b.brighter(0.9));
        SetButtonFace(p, r, c.brighter(0.98), true, theme);
    } else {
        // Focus wins over hovering; the two do not add up.
        if (focused)
            b = b.brighter(0.8);
        else if (hovered)
            b = b.brighter(0.92);
        // Only the lowest m pixels of the border darken.
        const float m = std::max(2 * radius, lw);
        // The gradient position where darkening starts: with m = 6 and a height of 24 it is 0.75.
        // Dividing by at least m keeps it from going negative on a button lower than m, where it
        // is 0.
        const float split = 1 - m / std::max(r.height, m);
        p.setVerticalGradient(r, split, b, b, b, b.brighter(0.89));
        // The pen must take the gradient before SetButtonFace replaces the brush with the face.
        p.penFromBrush();
        SetButtonFace(p, r, focused || hovered ? c : c.brighter(0.98), false, theme);
    }
    p.drawRoundedRect(Deflate(r, lw / 2), lw, radius);
    // An inner highlight just inside the border, only on faces light enough: a grey of 129 weighs
    // 1032 and is the first to get it.
    if (ColorWeight(c) >= 1032 && IsShadedLook(theme) && enabled && !pressed) {
        p.setColor(Color::fromRgb(255, 255, 255, 20));
        p.setNoFill();
        p.drawRoundedRect(Deflate(r, lw + lw / 2), lw, 1.8f * u);
    }
    p.setNoFill();
}

void ColorSettings::drawButtonHover(Painter& p, Rect r, Color c) const {
    p.fillRoundedRect(r, TintRadius(CurrentTheme(), p.scaleUIX()), c);
}

void ColorSettings::drawBox(Painter& p, Rect r, Color fill, std::optional<Color> border,
                            std::optional<Color> focusColor, bool focused, bool hovered,
                            bool enabled) const {
    const int theme = CurrentTheme();
    const float lw = float(p.lineWidth());
    // Changed before anything is derived from it, so the gradient, the default border and the
    // inner line all follow the darker fill. A hovered white box is thereby no longer pure white
    // and takes the gradient below even in the flat looks.
    if ((focused || hovered) && enabled)
        fill = fill.brighter(0.99);
    if (IsOpaqueWhiteOrBlack(fill) && IsFlatLook(theme)) {
        p.setFillColor(fill);
    } else {
        const bool flat = IsFlatLook(theme);
        Color top = fill.luminated(flat ? 0.99 : 0.95);
        Color bottom = fill.luminated(flat ? 1.01 : 1.05);
        if (!enabled) {
            top = WithAlphaTimes(top, 244 / 255.0f);
            bottom = WithAlphaTimes(bottom, 244 / 255.0f);
        }
        p.setVerticalGradient(r, top, bottom);
    }
    // The brush must be set by now, as drawBorder fills the box with it.
    drawBorder(p, r, border.value_or(borderColor(fill)), focusColor.value_or(accentColor()),
               focused, hovered, enabled);
    // Drawn last and without a brush, so that it lies over the face without covering it.
    if (!IsFlatLook(theme)) {
        p.setNoFill();
        p.setColor(WithAlphaTimes(fill, 64 / 255.0f));
        p.drawRoundedRect(Deflate(r, lw + lw / 2), lw, 1.4f * p.scaleUIX());
    }
}

void ColorSettings::drawBox(Painter& p, Rect r, bool focused, bool hovered, bool enabled) const {
    drawBox(p, r, controlColor(), std::nullopt, std::nullopt, focused, hovered, enabled);
}

void ColorSettings::drawBorder(Painter& p, Rect r, Color c, std::optional<Color> focusColor,
                               bool focused, bool hovered, bool enabled) const {
    const float lw = float(p.lineWidth());
    const Rect inner = Deflate(r, lw / 2);
    // Focus is tested first, so a focused control looks the same whether hovered, disabled or
    // neither. Outside the Rounded theme its outline has square corners, whatever BoxRadius says.
    if (focused) {
        p.setColor(focusColor.value_or(c.brighter(0.8)));
        if (CurrentTheme() == RoundedTheme)
            p.drawRoundedRect(inner, lw, 3.3f * p.scaleUIX());
        else
            p.drawRect(inner, lw);
        return;
    }
    if (!enabled)
        p.setColor(WithAlphaTimes(c, 244 / 255.0f));
    else
        p.setColor(hovered ? c.brighter(0.92) : c);
    p.drawRoundedRect(inner, lw, BoxRadius(p));
}

// The border comes from the plain control colour here, whereas drawBox without a border derives it
// from the fill after any darkening.
void ColorSettings::drawBorder(Painter& p, Rect r, bool focused, bool hovered, bool enabled) const {
    drawBorder(p, r, controlBorderColor(), accentColor(), focused, hovered, enabled);
}

float ColorSettings::PanelRadius(Painter& p) {
    const int theme = CurrentTheme();
    if (theme == FlatTheme)
        return 0;
    return (theme == RoundedTheme ? 4.18f : 3.2f) * p.scaleUIX();
}

float ColorSettings::BoxRadius(Painter& p) {
    const int theme = CurrentTheme();
    if (theme == FlatTheme)
        return 0;
    return (theme == RoundedTheme ? 3.3f : 1.4f) * p.scaleUIX();
}

std::vector<Point> make_rect(Rect r) {
    return {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

// The points run down the left side and up the right, the opposite way round from make_rect. Width
// 100, top 10 and bottom 0 give a top edge from 10 to 90 and a bottom edge from 0 to 100.
std::vector<Point> make_trapezoid(Rect r, float top, float bottom) {
    return {{r.x + top, r.y},
            {r.x + bottom, r.y + r.height},
            {r.x + r.width - bottom, r.y + r.height},
            {r.x + r.width - top, r.y}};
}

} // namespace ui
