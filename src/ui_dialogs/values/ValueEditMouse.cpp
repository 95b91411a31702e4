// The mouse of the value field: the level bar, the hidden-pointer drag and the reset gestures.
#include "ui_dialogs/values/ValueEdit.h"

#include "ui/input/InputState.h"

#include <climits>

ui::Rect ValueEdit::levelBarRect() const {
    const float u = scaleUIX();
    const int f = lineWidth();
    const int w = width() - 2 * f, h = height() - 2 * f;
    const int a = int(2.86f * u), b = int(2.42f * u);
    // For a field of 80 by 24 with a line of 1 and a scale of 1, the bar is at 3, 19 and measures
    // 74 by 2.
    return {float(f + a), float(f + h - a - b), float(w - 2 * a), float(b)};
}

int ValueEdit::barValue(int x) const {
    const ui::Rect bar = levelBarRect();
    const double left = bar.x, right = bar.x + bar.width;
    // A bar without width counts as its right end. With a bar from 10 to 110 and a range of
    // 0..200, x = 35 gives 50, and x = 5 gives -10, which take drops.
    const double t = right == left ? 1.0 : (x - left) / (right - left);
    const double v = double(m_min) + (double(m_max) - m_min) * t;
    // Far outside the bar the value leaves the int; it is dropped there anyway.
    if (v < double(INT_MIN) || v > double(INT_MAX))
        return v < 0 ? INT_MIN : INT_MAX;
    return int(v);
}

void ValueEdit::onMouseDown(const MouseEvent& event) {
    const ui::MouseState buttons;
    // The live button state is tested first, so the left and right pair resets the value whichever
    // of the two was pressed last.
    if ((buttons.lbutton() && buttons.rbutton()) || buttons.mbutton()) {
        take(defaultValue, true);
        return;
    }
    if (event.button == 16) {
        stepUp();
        return;
    }
    if (event.button == 8) {
        stepDown();
        return;
    }
    if (event.button != 1)
        return;
    const ui::Rect bar = levelBarRect();
    const float u = scaleUIX();
    const float x = float(event.x), y = float(event.y);
    // The thin bar catches clicks slightly outside it: at a scale of 1, one pixel above and two
    // below.
    if (x >= bar.x && x <= bar.x + bar.width && y >= bar.y - float(int(u)) &&
        y <= bar.y + bar.height + float(int(2 * u))) {
        take(barValue(event.x), true);
        m_drag = Drag::LevelBar;
        return;
    }
    m_drag = Drag::Pointer;
    // The value may still be -1 here; if that lies outside the range, the drag begins at
    // defaultValue. The value has not changed yet, so the marker needs its own repaint.
    m_changer.start(m_value, m_min, m_max, ui::Horizontal, defaultValue);
    invalidate();
}

void ValueEdit::onMouseMove(const MouseEvent& event) {
    if (m_drag == Drag::LevelBar)
        take(barValue(event.x), true);
    else if (m_drag == Drag::Pointer)
        take(m_changer.move(), true);
}

void ValueEdit::onMouseUp(const MouseEvent&) {
    // Read before stopDragging, which clears the state.
    const bool redraw = m_drag == Drag::Pointer;
    stopDragging();
    // The bar shows the whole level again instead of the drag's marker.
    if (redraw)
        invalidate();
}

void ValueEdit::onMouseDoubleClick(const MouseEvent& event) {
    // Every second press of fast side-button clicks arrives here, so these buttons step just as in
    // onMouseDown.
    if (event.button == 16)
        stepUp();
    else if (event.button == 8)
        stepDown();
    else
        take(defaultValue, true);
}
