// The look of the value field: its box, the level bar and the text.
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/values/ValueEdit.h"

#include <algorithm>

namespace {

// Control colours below this weight give the dark scheme of the level bar.
constexpr int kDarkWeight = 1536;

} // namespace

void ValueEdit::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& colors = colorSettings();
    colors.drawBox(painter, rect, isFocused(), isHovered(), isEnabled());
    const ui::Rect bar = levelBarRect();
    // The least width of 4 also keeps the limits for the 2-pixel marker in drawLevel in order, as
    // std::clamp requires.
    if (bar.width >= 4 && bar.height >= 1) {
        const Color line = colors.lineColor();
        painter.fillRect(bar, line);
        // -1 is the value before any was taken and shows an empty bar, even if the range includes
        // -1.
        if (m_value != -1 && m_value >= m_min && m_value <= m_max)
            drawLevel(painter, bar, line);
    }
    const float u = scaleUIX();
    const int inset = int(2.86f * u);
    const int k = inset + int(2 * u);
    // At a scale of 1 the text starts 4 pixels in, ends 2 before the right edge and loses 6 in
    // height, which keeps it above the level bar.
    const ui::Rect textRect{rect.x + float(k), rect.y + 1, rect.width - float(k + inset),
                            rect.height - float(int(2.42f * u) + inset + 2)};
    painter.setFont(font());
    painter.setColor(isEnabled() ? colors.controlTextColor() : DisabledTextColor(colors));
    painter.drawText(textRect, text(), ui::TextAlign(0x21), {0, ui::TextFade, 0});
}

void ValueEdit::drawLevel(ui::Painter& painter, ui::Rect bar, Color line) const {
    const ui::ColorSettings& colors = colorSettings();
    // The subtraction is done in double because the width of a full int range overflows int. In
    // 0..200 a value of 50 gives 0.25; a range of a single value counts as full instead of
    // dividing by zero.
    const double t = m_min == m_max ? 1.0 : (double(m_value) - m_min) / (double(m_max) - m_min);
    const bool dark = ui::ColorWeight(colors.controlColor()) < kDarkWeight;
    const Color disabled = DisabledTextColor(colors);
    // On a bar from 0 to 100 a share of 0.25 puts the marker at 24..26, and a full share is held
    // back to 98..100.
    if (m_drag == Drag::Pointer) {
        // While the pointer is hidden only a thin marker shows where the value lies.
        const float x = std::clamp(bar.x + float(t * bar.width) - 1, bar.x, bar.x + bar.width - 2);
        const Color marker = !isEnabled() ? disabled
                             : dark       ? Color::fromRgb(255, 255, 224)
                                          : Color::fromRgb(120, 120, 120);
        painter.fillRect({x, bar.y, 2, bar.height}, marker);
        return;
    }
    Color from = Color::fromRgb(120, 120, 120), to = from;
    if (!isEnabled()) {
        from = disabled;
        to = disabled.brighter(1.1);
    } else if (dark) {
        from = Color::fromRgb(255, 192, 0);
        to = Color::fromRgb(255, 248, 64);
    }
    // The gradient spans the whole bar and the unused part is then covered from the right, so a
    // given spot keeps its colour whatever the value. On a bar 101 wide a share of 0.25 covers 75
    // pixels; at the minimum 100 are covered and one stays lit.
    painter.fillGradient(bar, from, to, ui::Horizontal);
    const float rest = float(int((bar.width - 1) * (1 - t)));
    painter.fillRect({bar.x + bar.width - rest, bar.y, rest, bar.height}, line);
}
