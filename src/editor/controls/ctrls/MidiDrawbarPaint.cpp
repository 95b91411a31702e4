#include "editor/controls/ctrls/MidiDrawbarCtrl.h"

#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui/themes/ColorSettings.h"

#include <array>
#include <cmath>

namespace {

// The footages written above the drawbars.
constexpr std::array<const char*, 9> drawbar_names = {
    "16'", "5\u2153'", "8'", "4'", "2\u2154'", "2'", "1\u2157'", "1\u2153'", "1'"};

// The drawbars with black handles: the fifths and thirds (5 1/3', 2 2/3', 1 3/5', 1 1/3').
bool IsBlackDrawbar(int drawbar) {
    return drawbar == 1 || drawbar == 4 || drawbar == 6 || drawbar == 7;
}

constexpr float kGoldenRatio = 1.618034f;

// The font made smaller, a point at a time but never below 6 points, until every text fits the
// width and a line the height: nine drawbars share a narrow control, where full-size footages
// run into each other ("16'" into "5 1/3'") and the segment numbers overprint.
template <size_t N>
ui::Font FittingFont(ui::Font font, const std::array<const char*, N>& texts, float width,
                     float height) {
    constexpr int kSmallest = 6;
    auto fits = [&](const ui::Font& f) {
        for (const char* text : texts) {
            const ui::Size size = ui::MeasureLine(f, text);
            if (size.width > width || size.height > height)
                return false;
        }
        return true;
    };
    while (font.size > kSmallest && !fits(font))
        --font.size;
    return font;
}

} // namespace

void MidiDrawbarCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const float u = scaleUIX();
    ui::Rect r = rect;
    const float dx = std::trunc(9 * u);
    const float dy = std::trunc(6 * u);
    r = {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
    const bool dimmed = !isEnabled() || (panel() != nullptr && panel()->isGrayed());
    float x = r.x;
    for (int i = 0; i < kCount; ++i) {
        const float w = i == kCount - 1 ? r.x + r.width - x : std::round(r.width / kCount);
        m_hitAreas[size_t(i)] = {x, r.y, w, r.height};
        x += w;
    }
    for (int i = 0; i < kCount; ++i)
        drawDrawbar(painter, i, m_hitAreas[size_t(i)], dimmed);
}

void MidiDrawbarCtrl::drawDrawbar(ui::Painter& painter, int drawbar, ui::Rect column,
                                  bool dimmed) const {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    Color text = cs.panelTextColor();
    if (dimmed)
        text = ui::WithAlphaTimes(text, ctrl_detail::kDimmed);
    const float barWidth = std::trunc(m_hitAreas[0].width / kGoldenRatio);
    column.width -= float(lineWidth());

    // The label band.
    const float band = std::trunc(0.88f * std::trunc(22 * u));
    const ui::Rect label{column.x, column.y, column.width, band};
    Color caption = cs.captionColor();
    // One size for every footage, from the narrowest column (the last may be wider).
    ui::Font font = FittingFont(this->font(), drawbar_names,
                                m_hitAreas[0].width - 2 * float(lineWidth()), band);
    if (drawbar == m_focus && isFocused()) {
        caption = caption.brighter(dimmed ? 0.8 : 0.66);
        font.weight = 300;
    }
    cs.drawHeader(painter, label, caption);
    painter.setFont(font);
    painter.setColor(text);
    painter.drawText(label, drawbar_names[size_t(drawbar)], ui::TextHCenter | ui::TextVCenter, {});

    // The bar below it: p segments pulled out, numbered from p at the top down to 1.
    const ui::Rect bar{column.x + (column.width - barWidth) / 2, column.y + band, barWidth,
                       column.height - band};
    const float handle = std::trunc(5 * u);
    const float segment = std::trunc((bar.height - handle) / 8);
    const int p = m_positions[size_t(drawbar)];
    const Color fill = MergeColors(cs.panelColor(), cs.headerColor(), 0.75f);
    painter.setFont(FittingFont(this->font(), std::array<const char*, 1>{"8"}, barWidth, segment));
    for (int s = 0; s < p; ++s) {
        const ui::Rect seg{bar.x, bar.y + float(s) * segment, bar.width, segment};
        painter.fillRect(seg, fill);
        painter.setColor(text);
        painter.drawText(seg, std::to_string(p - s), ui::TextHCenter | ui::TextVCenter, {});
    }

    // The handle right below the last segment.
    const ui::Rect knob{bar.x, bar.y + float(p) * segment, bar.width, handle};
    const bool black = IsBlackDrawbar(drawbar);
    const int alpha = black ? (dimmed ? 128 : 160) : (dimmed ? 80 : 192);
    painter.setFillColor(black ? Color::fromRgb(0, 0, 0, alpha)
                               : Color::fromRgb(255, 255, 224, alpha));
    painter.drawPath(ui::BottomRoundedPath(knob, handle), 0, ui::EdgeSquare);
}
