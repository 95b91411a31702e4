/*
 * Keeps the number of the value field and turns keys, the wheel and typed digits into candidates
 * for it. Each later change of m_value goes through take, which tests the candidate, stores it,
 * rewrites the text and then signals if asked; the mouse handlers use it as well. Typed characters
 * wait in m_typeAhead until its timer runs onTypedEntry.
 */
#include "ui_dialogs/values/ValueEdit.h"

#include "core/text/Format.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"

#include <cstdint>

ValueEdit::ValueEdit(ui::Window& window, ui::PointerService& pointer)
    : ui::Widget(window, std::string()), m_changer(pointer) {
    connect(m_typeAhead.timer().timeout, *this, &ValueEdit::onTypedEntry);
}

ValueEdit::~ValueEdit() {
    // A field that goes away in the middle of a drag must not leave the pointer hidden.
    stopDragging();
}

void ValueEdit::setRange(int min, int max, const std::string& units) {
    m_min = min;
    m_max = max;
    m_units = units;
}

bool ValueEdit::setValue(int value) {
    return take(value, true);
}

bool ValueEdit::silentSetValue(int value) {
    return take(value, false);
}

bool ValueEdit::take(int candidate, bool notify) {
    // An equal candidate is dropped before the text is built, so new units from setRange show only
    // with the next change of value. With a minimum above the maximum nothing passes.
    if (candidate == m_value || candidate < m_min || candidate > m_max)
        return false;
    m_value = candidate;
    setText(qv::sprintf("%d%s", candidate, m_units.c_str()));
    if (notify)
        valueChanged(candidate);
    return true;
}

// A value below the range moves only if one step brings it inside: in 0..10, -1 becomes 0 but -5
// stays.
void ValueEdit::stepUp() {
    // Compared in 64 bits, so that no end of the int range overflows.
    if (m_value < m_max && std::int64_t(m_value) + 1 >= m_min)
        take(m_value + 1, true);
}

void ValueEdit::stepDown() {
    if (m_value > m_min && std::int64_t(m_value) - 1 <= m_max)
        take(m_value - 1, true);
}

// May be called at any time and repeatedly: the changer is stopped only if a pointer drag started
// it, and the state is cleared afterwards.
void ValueEdit::stopDragging() {
    if (m_drag == Drag::Pointer)
        m_changer.stop();
    m_drag = Drag::None;
}

void ValueEdit::onKeyDown(const KeyEvent& event) {
    if (!ui::KeyboardState().none())
        return;
    switch (event.key) {
    // Home goes to the maximum and End to the minimum, in line with Up raising the value.
    case ui::Key_Home:
        if (m_min <= m_max)
            take(m_max, true);
        break;
    case ui::Key_End:
        if (m_min <= m_max)
            take(m_min, true);
        break;
    case ui::Key_Up:
    case ui::Key_Right:
        stepUp();
        event.handled = true;
        break;
    case ui::Key_Left:
    case ui::Key_Down:
        stepDown();
        event.handled = true;
        break;
    case ui::Key_PageUp:
    case ui::Key_PageDown: {
        const bool up = event.key == ui::Key_PageUp;
        if (m_value == (up ? m_max : m_min))
            break;
        take(RangePageTarget(m_value, m_min, m_max, up), true);
        break;
    }
    default:
        break;
    }
}

void ValueEdit::onMouseWheel(const MouseEvent& event) {
    if (event.delta > 0)
        stepUp();
    else if (event.delta < 0)
        stepDown();
}

void ValueEdit::onChar(const CharEvent& event) {
    if (event.ch != '-' && (event.ch < '0' || event.ch > '9'))
        return;
    m_typeAhead.add(event.ch);
}

void ValueEdit::onTypedEntry() {
    const std::string text = m_typeAhead.take();
    // A typed number outside the range is dropped by take rather than limited: 300 in 0..255
    // leaves the value as it was.
    if (!text.empty())
        take(ReadTypedNumber(text), true);
}

void ValueEdit::onKillFocus() {
    stopDragging();
}
