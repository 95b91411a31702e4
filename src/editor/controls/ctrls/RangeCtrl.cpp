/*
 * Holds an integer in a range and lets a vertical drag move it until the release springs it back
 * to rest. The wheel's mouse handlers feed changeValue, which stores, shows and signals a new
 * value; draw reads it back through fraction to size the band.
 */
#include "editor/controls/ctrls/RangeCtrl.h"

#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

RangeCtrl::RangeCtrl(ui::Window& window, const std::string& text) : ui::Widget(window, text) {}

RangeCtrl::~RangeCtrl() = default;

void RangeCtrl::changeValue(int v) {
    if (v == m_value)
        return;
    m_value = v;
    setText(std::to_string(v));
    invalidate();
    valueSignal(v);
}

// Neither clamps the value nor emits it, so fraction can leave 0..1 until the next change; the
// wheel's draw clamps it.
void RangeCtrl::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    invalidate();
}

double RangeCtrl::fraction() const {
    const double span = double(m_max) - m_min;
    return std::fabs(span) < DBL_EPSILON ? 1.0 : (m_value - m_min) / span;
}

WheelCtrl::WheelCtrl(int restValue, ui::Window& window, ui::PointerService& pointer)
    : RangeCtrl(window, std::string()), m_rest(restValue), m_changer(pointer) {
    color = [this] { return colorSettings().panelColor(); };
    setTabStop(false);
}

WheelCtrl::~WheelCtrl() = default;

void WheelCtrl::onMouseDown(const MouseEvent& /*event*/) {
    m_changer.start(value(), minimum(), maximum(), ui::Vertical, kDefault);
    m_dragging = true;
}

void WheelCtrl::onMouseMove(const MouseEvent& /*event*/) {
    if (m_dragging)
        changeValue(m_changer.move());
}

void WheelCtrl::onMouseUp(const MouseEvent& /*event*/) {
    if (!m_dragging)
        return;
    m_changer.stop();
    m_dragging = false;
    // The drag flag is already cleared, so a slot of this last signal sees isDragging() false.
    changeValue(m_rest);
}

void WheelCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const Color c = color ? color() : colorSettings().panelColor();
    painter.setColor(Color::fromRgb(14, 14, 14));
    painter.setFillColor(c.brighter(0.5));
    painter.drawRect(rect, float(lineWidth()));
    // -1 means unset: the frame is drawn without a band.
    if (value() == -1)
        return;
    // Height 100 and value 64 in 0..127 give 50.39, cut to a band of 50.
    const float band = std::trunc(rect.height * float(std::clamp(fraction(), 0.0, 1.0)));
    painter.fillRect({rect.x, rect.y + rect.height - band, rect.width, band}, c);
}
