#include "core/text/TextConv.h"
#include "ui/painting/Painter.h"
#include "ui/painting/PaintingPlatform.h"
#include "ui/painting/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui {
namespace {

Vertical_Align VerticalCode(uint32_t align) {
    if (align & TextTop)
        return Top;
    if (align & TextBottom)
        return Bottom;
    return VCenter;
}

uint32_t ParagraphAlign(uint32_t align) {
    if (align & TextLeft)
        return TextLeft;
    if (align & TextHCenter)
        return TextHCenter;
    if (align & TextRight)
        return TextRight;
    return 0;
}

uint32_t LayoutMode(uint32_t mode) {
    switch (mode) {
    case TextWrap:
    case TextEllipsisEnd:
    case TextEllipsisMiddle:
        return mode;
    default:
        return TextClip;
    }
}

} // namespace

void Painter::selectFont(const Buffer& fontFile, int size, int weight) {
    if (std::optional<std::string> family = RegisterFontFile(fontFile))
        m_font = Font(*family, size, weight);
}

float Painter::getTextWidthF(std::string_view text) const {
    return MeasureLine(m_font, text).width;
}

int Painter::getTextWidth(std::string_view text) const {
    return static_cast<int>(std::ceil(getTextWidthF(text)));
}

int Painter::getFontHeight() const {
    return GetFontHeight(1.0f, m_font);
}

void Painter::drawText(Rect r, std::string_view text, TextAlign align, DrawTextOptions options) {
    const auto* pen = std::get_if<ColorBrush>(&m_pen);
    if (r.isEmpty() || text.empty() || pen == nullptr)
        return;
    // The platform takes UTF-8 only: a text in other bytes (a name another program wrote in
    // Latin-1) is drawn in its readable form, the one it was measured in.
    const std::string shown = ShownAsUtf8(text);
    const uint32_t a = align;
    const TextRun run{m_font, pen->color, LayoutMode(options.mode), ParagraphAlign(a),
                      (options.underline & 1) != 0};
    Rect t = r;
    float fade = 0;
    if (options.mode == TextWrap) {
        const Size wrapped = GetWrapTextSize(1.0f, m_font, text, r.width);
        t.setHeight(std::min(r.height, wrapped.height), VerticalCode(a));
    } else {
        const Size line = MeasureLine(m_font, text);
        const float tw = std::ceil(line.width);
        const float th = std::ceil(line.height);
        if (options.mode == TextFade && tw > r.width)
            fade = std::min(std::trunc(r.width), std::trunc(th));
        if (fade != 0)
            t.width = tw;
        else
            t.setWidth(std::min(r.width, tw), (a & TextRight)     ? Right
                                              : (a & TextHCenter) ? HCenter
                                                                  : Left);
        if (a & (TextTop | TextBottom)) {
            t.setHeight(th, VerticalCode(a));
        } else {
            // Centre the line box, then move it so that the glyphs rather than the box look
            // centred: fonts whose line is taller than their ascender and descender would
            // otherwise sit high.
            t.setHeight(th, VCenter);
            const FontMetrics m = MeasureFontMetrics(m_font);
            const float k = (a & TextVCenterLow) ? 0.46f : 0.75f;
            t.y += (m.ascender - m.descender - th) * k;
        }
    }
    m_backend->save();
    m_backend->clip({r.x, r.y, r.width - fade, r.height});
    m_backend->drawText(t, shown, run);
    m_backend->restore();
    if (fade == 0)
        return;
    // The last `fade` points inside the rectangle: the glyphs become the clip and a gradient
    // from the text colour to transparent fills them.
    const Rect zone{r.x + r.width - fade, r.y, fade, r.height};
    Color clear = pen->color;
    clear.setAlpha(0);
    m_backend->save();
    m_backend->clip(zone);
    m_backend->clipToText(t, shown, run);
    m_backend->fill(RectShape{zone}, GradientBrush{{{0, pen->color}, {1, clear}},
                                                   {zone.x, zone.y},
                                                   {zone.x + zone.width, zone.y}});
    m_backend->restore();
}

void Painter::draw3dText(Rect r, std::string_view text, TextAlign align, Color color,
                         DrawTextOptions options) {
    const float offset = std::trunc(scaleUIX());
    setColor(Color::fromRgb(0, 0, 0, 128));
    drawText({r.x + offset, r.y + offset, r.width, r.height}, text, align, options);
    setColor(color);
    drawText(r, text, align, options);
}

void Painter::drawTextAt(Point p, std::string_view text) {
    drawText({p.x, p.y, float(getTextWidth(text)), float(getFontHeight())}, text,
             TextLeft | TextTop, {});
}

} // namespace ui
