// The look of the string control: a box with the text fading out at its end, or, for a small
// string, a centred caption on the header band.
#include "editor/controls/string/MidiString.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>

namespace {

// A small string's caption is this much of the control's font.
constexpr float kSmallScale = 0.8f;
// The alpha of an inactive small string's caption.
constexpr int kInactiveAlpha = 0x60;

} // namespace

void MidiString::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    if (isDeleted()) {
        const float inset = std::trunc(u);
        cs.fillDeleted(painter, {rect.x + inset, rect.y + inset, rect.width - 2 * inset,
                                 rect.height - 2 * inset});
        return;
    }
    const bool active = isEnabled() && (panel() == nullptr || !panel()->isGrayed());
    if (m_info.small)
        cs.drawHeader(painter, rect, std::nullopt);
    else
        cs.drawBox(painter, rect, isFocused(), isHovered(), active);

    const std::string shown = m_formatter(this);
    if (shown.empty())
        return;

    ui::Rect textRect = rect;
    if (m_info.small) {
        const float inset = std::trunc(2 * u);
        textRect.x += inset;
        textRect.width -= 2 * inset;
        painter.setFont(font().adjustedf(kSmallScale).weighted(ctrl_detail::kBoldDelta));
        Color color = cs.headerTextColor();
        if (!active)
            color.setAlpha(kInactiveAlpha);
        cs.drawCaptionText(painter, textRect, shown, color, active,
                           ui::TextHCenter | ui::TextVCenter, {0, ui::TextFade, 0});
    } else {
        const float left = float(uixMetric(ui::Scaler::UixMetrics(7)));
        textRect.x += left;
        textRect.width -= left + float(uixMetric(ui::Scaler::UixMetrics(8)));
        painter.setFont(m_info.bold ? font().weighted(ctrl_detail::kBoldDelta) : font());
        painter.setColor(active ? cs.controlTextColor() : cs.inactiveColor());
        painter.drawText(textRect, shown, ui::TextLeft | ui::TextVCenter, {0, ui::TextFade, 0});
    }
    m_cut = float(painter.getTextWidth(shown)) > textRect.width;
}
