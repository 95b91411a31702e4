/*
 * Paints panels, captions, headers and their backgrounds as methods of ColorSettings, with colours
 * from the role methods of the same object. The painters that vary by theme read CurrentTheme when
 * called and branch on it; radii scale with scaleUIX, edge lines with lineWidth. FillPath fills
 * with whatever colour or gradient was set on the Painter beforehand, so that call must come
 * first. Edge shading is laid over the base fill and has to follow it.
 */
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/ImageCache.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Fills the path with the painter's brush only.
void FillPath(Painter& p, const Path& path) {
    p.drawPath(path, 0, EdgeSquare);
}

// The bands of the glass caption, top to bottom over the height less one pixel.
void FillGlassCaption(Painter& p, Rect s, Color k, float rectHeight) {
    // About an eighth of the height in whole pixels: a caption 25 high gives (24 + 5) / 8 = 3.
    const float d = float((int(std::trunc(rectHeight - 1)) + 5) / 8);
    const Color dark = k.brighter(0.85);
    const Color light = k.brighter(1.25);
    // The height still to be painted. Each band takes its share off this, and the minimums keep a
    // short caption from being overrun: with d = 3, 24 splits into 3, 1, 16, 1 and 3, but 5 into
    // 3, 1, 0, 1 and 0.
    float left = std::max(s.height - 1, 0.0f);
    float y = s.y;
    const auto band = [&](float height, Color a, Color b) {
        p.fillGradient({s.x, y, s.width, height}, a, b, Vertical);
        y += height;
        left -= height;
    };
    band(std::min(left, d), k.luminated(1.5), dark);
    band(std::min(left, 1.0f), dark, dark);
    band(std::max(0.0f, left - (d + 1)), dark, light);
    band(std::min(left, 1.0f), light, light);
    band(std::min(left, d), light, dark);
}

} // namespace

// The hook is only tested for presence here, not called. A hooked panel is shaded down to its full
// height and, in the Rounded theme, has only its top corners rounded.
void ColorSettings::drawPanel(Painter& p, Rect r, int captionHeight,
                              const std::function<int()>& hook) const {
    const int theme = CurrentTheme();
    const float u = p.scaleUIX();
    const float lw = float(p.lineWidth());
    const bool hooked = bool(hook);
    const Color panel = panelColor();
    if (theme == RoundedTheme && !hooked) {
        p.fillRoundedRect(r, 4.18f * u, panel);
    } else if (theme == RoundedTheme || theme == ThreeDTheme) {
        p.setFillColor(panel);
        FillPath(p, TopRoundedPath(r, (theme == RoundedTheme ? 4.18f : 3.2f) * u));
    } else {
        p.fillRect(r, panel);
    }
    // Without a hook the caption's height comes off the bottom: with r at y 0, 100 high, and a
    // caption of 20, the edge shading ends at 80.
    const Rect s =
        CutToOrigin(hooked ? r : Rect{r.x, r.y, r.width, r.height - float(captionHeight)});
    if (theme == ThreeDTheme || theme == GlassTheme) {
        const float g = std::min(3 * lw, s.height);
        const Color bottom = Black((theme == ThreeDTheme ? 60 : 72) / 255.0f);
        p.fillGradient({s.x, s.y + s.height - g, s.width, g}, Black(3 / 255.0f), bottom, Vertical);
    } else if (theme == FlatTheme || (theme == RoundedTheme && (captionHeight != 0 || hooked))) {
        // Scales the edge line's strength: 128/255 is about 0.50 on a Flat panel with neither
        // caption nor hook, and 208/255 of that, about 0.41, otherwise.
        const float t = theme == FlatTheme && captionHeight == 0 && !hooked ? 255 : 208;
        const float h = std::min(lw, s.height);
        p.fillRect({s.x, s.y + s.height - h, s.width, h}, Black(128 / 255.0f * t / 255.0f));
    }
}

void ColorSettings::drawCaption(Painter& p, Rect r) const {
    const int theme = CurrentTheme();
    const float u = p.scaleUIX();
    const float lw = float(p.lineWidth());
    const Color caption = captionColor();
    if (theme == FlatTheme) {
        p.fillRect({r.x, r.y, r.width, r.height - lw}, caption);
    } else if (theme == ThreeDTheme) {
        const Rect s = CutToOrigin(r);
        // For a caption 25 high and a line of 1, the gradient takes trunc(19.5) = 19, the plain
        // part 25 - 19 - 1 = 5 and the closing line the last 1.
        const float g = std::min(s.height, std::trunc(0.78f * r.height));
        p.setVerticalGradient({s.x, s.y, s.width, g}, caption.brighter(1.1), caption.brighter(0.9));
        p.clip(r);
        // The path runs 6.4 units past the gradient so that its lower end does not show: the clip
        // cuts it at r, and the fills below paint over what remains.
        FillPath(p, TopRoundedPath({s.x, s.y, s.width, g + 6.4f * u}, 3.2f * u));
        p.cancelClip();
        const float rest = std::max(0.0f, s.height - g - lw);
        p.fillRect({s.x, s.y + g, s.width, rest}, caption.brighter(0.9));
        p.fillRect({s.x, s.y + g + rest, s.width, std::min(s.height - g - rest, lw)},
                   panelColor().brighter(1.05));
    } else if (theme == GlassTheme) {
        const Rect s = CutToOrigin(r);
        FillGlassCaption(p, s, caption, r.height);
        // This line covers the last pixel, which FillGlassCaption leaves free.
        const float h = std::min(lw, s.height);
        p.fillRect({s.x, s.y + s.height - h, s.width, h}, panelColor().brighter(1.1));
    } else if (theme == RoundedTheme) {
        p.setFillColor(caption);
        // The clip stops one line above the bottom, which cuts the overlong path straight and
        // leaves that line unpainted.
        p.clip({r.x, r.y, r.width, r.height - lw});
        FillPath(p, TopRoundedPath({r.x, r.y, r.width, r.height + 6.4f * u}, 4.18f * u));
        p.cancelClip();
    }
}

void ColorSettings::drawCaptionText(Painter& p, Rect r, std::string_view text, Color color,
                                    bool emboss, TextAlign align, DrawTextOptions options) const {
    const int theme = CurrentTheme();
    if (emboss && (theme == ThreeDTheme || theme == GlassTheme)) {
        p.draw3dText(r, text, align, color, options);
        return;
    }
    p.setColor(color);
    p.drawText(r, text, align, options);
}

void ColorSettings::drawHeader(Painter& p, Rect r, std::optional<Color> color) const {
    p.fillRoundedRect(r, BoxRadius(p), color.value_or(headerColor()));
}

void ColorSettings::drawMetal(Painter& p, Rect r) const {
    // The tiles are optional: without the image the half-transparent veil is painted alone.
    if (const Image* metal = CacheImage("metal2.png"))
        p.drawImageTiled(r, *metal);
    Color veil = MergeColors(panelColor(), windowColor(), 0.71f);
    veil.setAlpha(128);
    p.fillRect(r, veil);
}

void ColorSettings::drawWindowShadow(Painter& p, Rect r) const {
    const int theme = CurrentTheme();
    if (theme == RoundedTheme || theme < 0 || theme > RoundedTheme || Mac_GetVersion() >= 1100)
        return;
    const float lw = float(p.lineWidth());
    p.setColor(buttonColor().brighter(0.66));
    // A stroke is centred on its path, so moving it down half a line makes it cover r.y to r.y +
    // lw.
    p.drawLine({r.x, r.y + lw / 2}, {r.x + r.width, r.y + lw / 2}, lw);
}

void ColorSettings::fillDeleted(Painter& p, Rect r) const {
    const float radius = (CurrentTheme() == RoundedTheme ? 3.3f : 2.0f) * p.scaleUIX();
    p.fillRoundedRect(r, radius, panelColor().brighter(0.95));
}

} // namespace ui
