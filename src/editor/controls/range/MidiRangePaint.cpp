/*
 * Paints the control from back to front: the box, then the bar as key columns or lit segments,
 * then the two texts at the sides. It reads the ends, the learning flags and the blink phase and
 * changes none of them. The texts are not formatted here but split out of the widget text that
 * updateDisplay joins.
 */
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/range/PianoRange.h"

#include "ui/painting/Decorations.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

// The lit colours of an active control; a grayed one takes its colours from the theme instead.
constexpr Color kLitSegment = Color::fromRgb(200, 190, 242);
constexpr Color kLitWhiteKey = Color::fromRgb(255, 255, 224);
constexpr Color kLitBlackKey = Color::fromRgb(0, 0, 0);

ui::Rect InsetXY(ui::Rect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// The two display texts of "low|high"; false when the text does not hold exactly one bar (a
// display text with a bar of its own cannot be told apart).
bool SplitEnds(std::string_view text, std::string_view& low, std::string_view& high) {
    // "C2|G5" gives "C2" and "G5", and "|" gives two empty texts, while "a|b|c" is refused. The
    // results point into the text passed in, which must outlive them.
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return false;
    low = text.substr(0, bar);
    high = text.substr(bar + 1);
    return true;
}

} // namespace

void MidiRange::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    if (isDeleted()) {
        cs.fillDeleted(painter, InsetXY(rect, std::trunc(u), std::trunc(u)));
        return;
    }
    const bool grayed = isGrayed();
    cs.drawBox(painter, rect, isFocused(), isHovered(), !grayed);
    const ui::Rect s = sliderRect();
    const Color l = cs.lineColor();
    if (m_info.piano) {
        const Color litWhite = grayed ? l.brighter(1.15) : kLitWhiteKey;
        const Color black = l.brighter(grayed ? 0.75 : 0.65);
        const Color litBlack = grayed ? l.brighter(0.75).brighter(1.1) : kLitBlackKey;
        // The 128 columns have a fixed width and DrawPianoRange does not clip, so in a narrow
        // control they would run over the margin and the high end's text.
        painter.clip(s);
        DrawPianoRange(painter, s, uixMetric(ui::Scaler::UixMetrics(18)), m_lowValue, m_highValue,
                       litWhite, litBlack, 0, 127, l, black, ui::Horizontal);
        painter.cancelClip();
    } else {
        const int segment = uixMetric(ui::Scaler::UixMetrics(16));
        const int gap = uixMetric(ui::Scaler::UixMetrics(17));
        // The low parameter's range is passed for both ends.
        ui::DottedFill(painter, s, l, grayed ? cs.inactiveColor() : kLitSegment, m_info.min,
                       m_info.max, m_lowValue, m_highValue, segment, gap);
    }
    drawTexts(painter, rect, grayed);
}

void MidiRange::drawTexts(ui::Painter& painter, ui::Rect rect, bool grayed) const {
    // While either end is unknown, neither text is drawn.
    if (m_lowValue == -1 || m_highValue == -1)
        return;
    // Held in a local because low and high are views into it until the last drawText.
    const std::string shown = text();
    std::string_view low, high;
    if (!SplitEnds(shown, low, high))
        return;
    const ui::ColorSettings& cs = colorSettings();
    const ui::Font widgetFont = font();
    painter.setFont(m_info.bold ? widgetFont.weighted(300) : widgetFont);
    painter.setColor(grayed ? cs.inactiveColor() : cs.controlTextColor());
    const ui::Rect area = InsetXY(rect, float(uixMetric(ui::Scaler::UixMetrics(7))), 0);
    // Only the selected end follows the blink; the other one stays visible.
    if (!m_waitingLow || m_blinkOn)
        painter.drawText(area, low, ui::TextLeft | ui::TextVCenter, {});
    if (!m_waitingHigh || m_blinkOn)
        painter.drawText(area, high, ui::TextRight | ui::TextVCenter, {});
}
