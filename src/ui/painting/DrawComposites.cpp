#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextAlign.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

int Lightness(Color c) {
    return 2 * c.red() + 5 * c.green() + c.blue();
}

// The outline of a swatch without a border colour: the fill darkened on a light background;
// on a dark one a grey no lighter than the darker of fill and background, so that the swatch
// stays visible against both.
Color SwatchOutline(Color fill, Color background) {
    if (Lightness(background) > 1023)
        return fill.brighter(0.8);
    const int level = int(0.8 * std::min(Lightness(background) / 8, Lightness(fill) / 8));
    return Color::fromRgb(level, level, level);
}

// Where a small icon goes in the square: its own size at the smaller UI scales, a square of
// 1/1.25 of the side above them; centred with whole-number offsets.
Rect SmallIconRect(Rect square, Size image, float scale) {
    Rect r = square;
    if (scale < 1.1667f) {
        r.setWidth(std::trunc(std::min(image.width, square.width)), HCenterWhole);
        r.setHeight(std::trunc(std::min(image.height, square.height)), VCenterWhole);
    } else {
        const float side = std::trunc(square.width / 1.25f);
        r.setWidth(side, HCenterWhole);
        r.setHeight(side, VCenterWhole);
    }
    return r;
}

} // namespace

void DrawCheck(Painter& painter, Rect r, std::optional<float> lineWidth,
               std::optional<Color> color) {
    const float lw = lineWidth.value_or(0.13f * r.width);
    const float m = 0.23f * r.width + 0.5f * lw;
    const float s = r.width - 2 * m;
    if (s <= 0)
        return;
    const float x0 = r.x + m;
    const float y0 = r.y + 1.06f * m;
    const float d = r.height - 2 * 1.06f * m;
    Path path;
    path.begin({x0 + s, y0}, PathStroked);
    path.lineTo({x0 + 0.28f * s, y0 + d});
    path.lineTo({x0, y0 + 0.69f * d});
    path.end(PathOpen);
    if (color)
        painter.setColor(*color);
    painter.drawPath(path, lw, EdgeRounded);
}

void DrawColorRect(Painter& painter, Rect rect, Color fill, std::optional<Color> border,
                   std::optional<Color> background, float radius) {
    const Color white = Color::fromRgb(255, 255, 255);
    painter.setColor(border ? *border : SwatchOutline(fill, background.value_or(white)));
    painter.setFillColor(fill);
    DrawRoundedRect(painter, rect, radius);
}

void DrawColorMenuItem(Painter& painter, Rect rect, std::string_view text,
                       const std::function<Color(std::string_view)>& colorOf) {
    const float x = std::max(rect.x, 0.0f);
    const float y = std::max(rect.y, 0.0f);
    const Rect r{x, y, rect.x + rect.width - x, rect.y + rect.height - y};
    const float h = std::trunc(r.height);
    const float slice = std::min(h, r.width);
    const float i = std::trunc(h * 0.2f);
    // The text first, in the caller's pen: the swatch then sets the pen to its outline.
    painter.drawText({r.x + slice, r.y, r.width - slice, r.height}, text, TextLeft, {});
    DrawColorRect(painter, {r.x, r.y + i, slice - 2 * i, r.height - 2 * i}, colorOf(text),
                  std::nullopt, std::nullopt, 0);
}

void DrawToolImage(Painter& painter, Rect rect, const Image& image, bool enabled,
                   std::optional<std::pair<Color, Color>> colors) {
    const Rect pixels = rect.pixelized();
    const Size size = image.imageSize();
    Rect target = pixels;
    if (size.width < 32767) {
        const Rect square = pixels.squared();
        target = std::min(size.width, size.height) > 16
                     ? square
                     : SmallIconRect(square, size, painter.scaleUIX());
    }
    if (enabled) {
        if (colors)
            painter.drawImageAltered(target, image, 1, colors->first, colors->second);
        else
            painter.drawImage(target, image, 1);
        return;
    }
    if (colors) {
        const Color to = colors->second;
        const int grey = Color::grayscale(to.red(), to.green(), to.blue());
        painter.drawImageAltered(target, image, 0.25f, colors->first,
                                 Color::fromRgb(grey, grey, grey, to.alpha()));
    } else {
        painter.drawImageGrayscale(target, image, 0.25f);
    }
}

} // namespace ui
