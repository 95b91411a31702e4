/*
 * Draws a round knob with its caption below and lets the mouse turn it. A press hands the current
 * value and the range to m_changer, each move during the drag takes a new value from it, and the
 * release stops it; m_dragging ties the three together. Drawing places the dot by angle(), which
 * is computed from fraction().
 */
#include "editor/controls/ctrls/RangeCtrl.h"

#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The caption in upper case; one with a non-ASCII byte stays as it is.
std::string UpperCaption(const std::string& caption) {
    // toupper below works byte by byte, which could damage a character made of several bytes.
    if (std::any_of(caption.begin(), caption.end(), [](char c) { return (c & 0x80) != 0; }))
        return caption;
    std::string upper = caption;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

KnobCtrl::KnobCtrl(const std::string& caption, ui::Window& window, ui::PointerService& pointer)
    : RangeCtrl(window, std::string()), m_caption(caption), m_changer(pointer) {
    color = [this] { return colorSettings().panelColor(); };
    setTabStop(false);
}

KnobCtrl::~KnobCtrl() = default;

double KnobCtrl::angle() const {
    // Fraction 0 gives 210 degrees, 0.5 gives 90 and 1 gives -30: a sweep of 240 degrees, falling
    // as the fraction rises.
    return 210 - 240 * fraction();
}

ui::Point KnobCtrl::tipPos() const {
    const ui::Rect r = rect();
    return {r.x + r.width / 2, r.y + r.height + std::trunc(6 * scaleUIX())};
}

void KnobCtrl::onMouseDown(const MouseEvent& /*event*/) {
    m_changer.start(value(), minimum(), maximum(), ui::Vertical, 0);
    m_dragging = true;
    setSteadyTip(std::to_string(value()), tipPos());
}

void KnobCtrl::onMouseMove(const MouseEvent& /*event*/) {
    // A move without a press is ignored, because m_changer has not been started for it.
    if (!m_dragging)
        return;
    changeValue(m_changer.move());
    setSteadyTip(std::to_string(value()), tipPos());
}

void KnobCtrl::onMouseUp(const MouseEvent& /*event*/) {
    if (!m_dragging)
        return;
    m_changer.stop();
    m_dragging = false;
}

void KnobCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const float u = scaleUIX();
    painter.setFont(font().adjustedf(0.6f));
    const float gap = std::trunc(3 * u);
    // The diameter is the height left over by the caption line and the gap: a height of 60 with a
    // font height of 12 and a gap of 3 gives 45.
    const float d = std::trunc(rect.height) - float(painter.getFontHeight()) - gap;
    if (d < 0)
        return;
    const float top = rect.y + std::trunc(u);
    m_knobRect = {rect.x + std::trunc((rect.width - d) / 2), top, d, d};
    if (d > rect.width || top + d > rect.y + rect.height)
        return;
    const float captionTop = top + d + gap;
    const ui::Rect caption{rect.x, captionTop, rect.width, rect.y + rect.height - captionTop};
    painter.setColor(m_caption == "Volume" && value() == 0 ? Color::fromRgb(255, 0, 0)
                                                           : Color::fromRgb(220, 220, 220));
    painter.drawText(caption, UpperCaption(m_caption), ui::TextHCenter | ui::TextVCenter, {});

    const Color c = color ? color() : colorSettings().panelColor();
    painter.setVerticalGradient(m_knobRect, c.brighter(1.1), c.brighter(0.14));
    painter.setColor(Color::fromRgb(14, 14, 14));
    painter.drawCircle(m_knobRect, 0.9f * float(lineWidth()));

    // With -1 there is no value to point at, so the knob is left without its dot.
    if (value() == -1)
        return;
    const ui::Point centre = m_knobRect.getDegPoint(angle(), 0.47);
    const float r = 0.12f * m_knobRect.height;
    const ui::Rect dot{centre.x - r, centre.y - r, 2 * r, 2 * r};
    painter.setVerticalGradient(dot, Color::fromRgb(0, 0, 0, 215),
                                Color::fromRgb(208, 208, 208, 215));
    painter.fillCircle(dot);
}
