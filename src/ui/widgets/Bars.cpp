/*
 * Implements a progress bar that only displays its value and a slider moved by mouse, wheel and
 * keys. Slider input that moves the value goes through changeValue, which limits and stores it,
 * asks for a repaint and then reports it; setValue and setRange do not report. Drawing feeds back
 * into input: draw records where the knob came to lie, and the mouse code works from that record.
 */
#include "ui/widgets/Bars.h"

#include "ui/input/KeyCodes.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr float kEpsilon = 1.1920929e-7f;

// The place of the value between the limits, 1 when they meet.
float Fraction(int minimum, int maximum, int value) {
    // Converted before subtracting, so limits far apart cannot overflow an int.
    const float span = float(maximum) - float(minimum);
    if (std::fabs(span) < kEpsilon)
        return 1;
    return (float(value) - float(minimum)) / span;
}

} // namespace

ProgressBar::ProgressBar(Window& window) : Widget(window, "") {
    setTabStop(false);
}

void ProgressBar::draw(Painter& p, Rect r) {
    colorSettings().drawProgress(p, r, Fraction(minimum, maximum, value));
}

int ProgressBar::defaultHeight() const {
    return static_cast<int>(scaleUIX() * 7);
}

Slider::Slider(Window& window) : Widget(window, "") {}

int Slider::limited(int v) const {
    if (v < minimum)
        return minimum;
    return v > maximum ? maximum : v;
}

void Slider::setRange(int lo, int hi) {
    minimum = lo;
    maximum = hi;
    value = limited(value);
    invalidate();
}

void Slider::setValue(int v) {
    value = limited(v);
    invalidate();
}

void Slider::changeValue(int v) {
    // Stored first, so that valueChanged gets the limited value; it is called even when the value
    // stays the same.
    setValue(v);
    valueChanged(value);
}

int Slider::calcValue(int x) const {
    const float h = handleHalfSize.width;
    const float w = float(width());
    const float d = w - 2 * h;
    float fraction = 1;
    if (std::fabs(d) >= kEpsilon) {
        const float lo = std::trunc(h);
        const float hi = std::trunc(w - h);
        // With width 100 and half a knob of 8, x is held to 8..92, and 50 gives 42 / 84 = 0.5. The
        // inner maximum keeps the clamp bounds in order on a slider narrower than its knob.
        fraction = (std::clamp(float(x), lo, std::max(lo, hi)) - h) / d;
    }
    return minimum + int(float(maximum - minimum) * fraction);
}

Rect Slider::handleRect() const {
    return {handleCentre.x - handleHalfSize.width, handleCentre.y - handleHalfSize.height,
            2 * handleHalfSize.width, 2 * handleHalfSize.height};
}

void Slider::jumpTo(int x) {
    changeValue(calcValue(x));
}

void Slider::onMouseDown(const MouseEvent& e) {
    if (!isEnabled())
        return;
    dragging = true;
    const Rect h = handleRect();
    const float x = float(e.x);
    const float y = float(e.y);
    // A press on the knob, edges included, leaves the value alone and only repaints; one elsewhere
    // jumps there, and setValue asks for the repaint.
    if (x >= h.x && x <= h.x + h.width && y >= h.y && y <= h.y + h.height)
        invalidate();
    else
        jumpTo(e.x);
}

void Slider::onMouseMove(const MouseEvent& e) {
    if (dragging)
        jumpTo(e.x);
}

void Slider::onMouseUp(const MouseEvent&) {
    dragging = false;
    invalidate();
}

void Slider::onMouseWheel(const MouseEvent& e) {
    if (!isEnabled() || e.delta == 0)
        return;
    // One step per event, however large the delta.
    changeValue(value + (e.delta > 0 ? 1 : -1));
}

void Slider::onKeyDown(const KeyEvent& e) {
    if (!isEnabled())
        return;
    switch (e.key) {
    case Key_Home:
        changeValue(std::min(minimum, maximum));
        break;
    case Key_End:
        changeValue(std::max(minimum, maximum));
        break;
    case Key_Up:
    case Key_Right:
        changeValue(value + 1);
        break;
    case Key_Left:
    case Key_Down:
        changeValue(value - 1);
        break;
    default:
        break;
    }
}

void Slider::draw(Painter& p, Rect r) {
    const Rect knob =
        colorSettings().drawSlider(p, r, Fraction(minimum, maximum, value), isFocused(), dragging);
    // The rectangle from drawSlider is used as the knob's centre in x and y and its half sizes in
    // width and height; handleRect turns them back into edges.
    handleCentre = {knob.x, knob.y};
    handleHalfSize = {knob.width, knob.height};
}

int Slider::defaultHeight() const {
    return static_cast<int>(scaleUIX() * 24);
}

} // namespace ui
