/*
 * Turns pointer, wheel and key events into changes of the low or high end. sliderRect gives the
 * bar, barFraction places a point along it and valueAtFraction makes a value of that, which the
 * change methods limit, show and send. A press picks the drag mode, moves act by that mode, and
 * release or loss of focus sets it back to 0. Learning shares these events: F2 or a right click
 * selects an end, a press or loss of focus drops the selection.
 */
#include "editor/controls/range/MidiRange.h"

#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"

#include <climits>
#include <cmath>
#include <memory>

namespace {

constexpr int kKeyF2 = ui::Key_F1 + 1;
// A bar narrower than this has no length: a click anywhere on it stands for its right end.
constexpr double kNoWidth = 1.1920929e-7;

} // namespace

// Each inset is taken from both sides: in a control 200 wide with a line of 1 and a margin of 20,
// the bar starts 21 in and is 158 wide.
ui::Rect MidiRange::sliderRect() const {
    const ui::Rect r = localRect();
    const float lw = float(lineWidth());
    const float b = float(uixMetric(ui::Scaler::UixMetrics(isNoteRange() ? 13 : 12)));
    const float a = float(uixMetric(ui::Scaler::UixMetrics(m_info.piano ? 14 : 15)));
    return {r.x + lw + b, r.y + lw + a, r.width - 2 * (lw + b), r.height - 2 * (lw + a)};
}

// Adds up what sliderRect takes off for a note range, so that the bar holds 128 whole columns:
// columns of 5, margins of 20 and a line of 1 give 640 + 40 + 2 = 682.
int MidiRange::defaultWidth() const {
    if (!m_info.piano)
        return MidiCtrl::defaultWidth();
    const int w = 128 * uixMetric(ui::Scaler::UixMetrics(18)) +
                  2 * uixMetric(ui::Scaler::UixMetrics(13)) + 2 * lineWidth();
    return w % 2 != 0 ? w - 1 : w;
}

double MidiRange::barFraction(int x) const {
    const ui::Rect s = sliderRect();
    return s.width < kNoWidth ? 1.0 : (double(x) - s.x) / s.width;
}

// Linear over the parameter's range and cut toward zero: for 0..127 a fraction of 0.5 gives 63.5,
// so 63, and 1.5 gives 190, which the change brings back to 127.
int MidiRange::valueAtFraction(bool low, double t) const {
    const ParamInfo& p = param(low);
    const double v = p.min + (double(p.max) - p.min) * t;
    // A drag far past the bar stays within the int; the change clamps it to the range.
    return int(std::trunc(std::max(double(INT_MIN), std::min(double(INT_MAX), v))));
}

void MidiRange::onMouseDown(const MouseEvent& event) {
    // Comes before the button test, so a press of any button ends a selection.
    if (isWaiting())
        stopWaiting();
    if (event.button != 1)
        return;
    const ui::Rect s = sliderRect();
    const float u = scaleUIX();
    const float x = float(event.x);
    const float y = float(event.y);
    const bool onBar = s.x <= x && x <= s.x + s.width && s.y - std::trunc(u) <= y &&
                       y <= s.y + s.height + std::trunc(2 * u);
    if (onBar) {
        const bool low = !ui::KeyboardState().shift();
        // The change is reported outside before it returns. Should a receiver delete the control,
        // writing m_dragMode afterwards would touch freed memory.
        const std::weak_ptr<char> alive = m_ctrlAlive.watch();
        changeValue(low, valueAtFraction(low, barFraction(event.x)));
        if (!alive.expired())
            m_dragMode = 2;
        return;
    }
    const ui::Rect r = localRect();
    // A press above or below the bar lands here too; the half alone picks the end.
    if (x < r.x + r.width / 2) {
        m_dragMode = 1;
        m_valueChanger.start(m_lowValue, m_info.min, m_info.max, ui::Horizontal, m_info.min);
    } else {
        const ParamInfo& high = m_info.paramHigh;
        m_dragMode = 3;
        m_valueChanger.start(m_highValue, high.min, high.max, ui::Horizontal, high.max);
    }
}

void MidiRange::onMouseMove(const MouseEvent& event) {
    switch (m_dragMode) {
    case 1:
        changeLowValue(m_valueChanger.move());
        break;
    case 2:
        // After a click on the bar the drag moves the high end, whichever end the click set.
        changeHighValue(valueAtFraction(false, barFraction(event.x)));
        break;
    case 3:
        changeHighValue(m_valueChanger.move());
        break;
    default:
        break;
    }
}

void MidiRange::onMouseUp(const MouseEvent& /*event*/) {
    stopDragging();
}

void MidiRange::stopDragging() {
    // Modes 1 and 3 are the ones that start m_valueChanger; a drag on the bar has nothing of it to
    // stop.
    if (m_dragMode == 1 || m_dragMode == 3)
        m_valueChanger.stop();
    m_dragMode = 0;
}

void MidiRange::onMouseDoubleClick(const MouseEvent& /*event*/) {
    changeToDefaultValues();
}

void MidiRange::onMouseWheel(const MouseEvent& event) {
    setFocused();
    const bool low = !ui::KeyboardState().shift();
    // A delta of 0 still takes the focus but gives no direction to step in.
    if (event.delta != 0)
        changeValue(low, StepTarget(value(low), event.delta > 0));
}

void MidiRange::onContextMenu(const MouseEvent& event) {
    if (!canLearn())
        return;
    const ui::Rect r = localRect();
    const float x = float(event.x);
    const float y = float(event.y);
    if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height)
        return;
    // The exact middle counts as the high end.
    startWaiting(x < r.x + r.width / 2);
}

void MidiRange::onKeyDown(const KeyEvent& event) {
    if (canLearn()) {
        if (event.key == kKeyF2) {
            // From no selection or the high end to the low end; from the low end to the high.
            startWaiting(!m_waitingLow);
            event.handled = true;
            return;
        }
        if (event.key == ui::Key_Escape) {
            // Without a selection Escape stays unhandled, so it remains free for other use.
            if (isWaiting()) {
                stopWaiting();
                event.handled = true;
            }
            return;
        }
    }
    const ui::KeyboardState modifiers;
    if (modifiers.ctrl())
        return;
    const bool low = !modifiers.shift();
    const ParamInfo& p = param(low);
    const int v = value(low);
    switch (event.key) {
    case ui::Key_Home:
        changeValue(low, p.max);
        break;
    case ui::Key_End:
        changeValue(low, p.min);
        break;
    case ui::Key_Left:
    case ui::Key_Down:
        changeValue(low, StepTarget(v, false));
        break;
    case ui::Key_Up:
    case ui::Key_Right:
        changeValue(low, StepTarget(v, true));
        break;
    case ui::Key_PageUp:
        // At the limit no change is made, yet the key still counts as handled.
        if (v != p.max)
            changeValue(low, RangePageTarget(v, p.min, p.max, true));
        break;
    case ui::Key_PageDown:
        if (v != p.min)
            changeValue(low, RangePageTarget(v, p.min, p.max, false));
        break;
    default:
        return;
    }
    event.handled = true;
}

void MidiRange::onChar(const CharEvent& event) {
    // Characters gather only while an end is selected; onTextEntry later reads them together as
    // one value.
    if (!isWaiting() || event.ch < 0x20 || event.ch > 0x7E)
        return;
    m_typeAhead.add(event.ch);
}

void MidiRange::onKillFocus() {
    if (isWaiting())
        stopWaiting();
    stopDragging();
}
