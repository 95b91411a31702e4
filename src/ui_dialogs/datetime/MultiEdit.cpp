/*
 * Splits a mask into literal texts and numeric fields, lets keys, wheel and digits edit the
 * current field, and paints the result. Digits collect in m_typed and reach the field through
 * applyTyped, which the timer's timeout signal calls; changeValue then stores the number and tells
 * the listener. Drawing also records each field's left edge, which mouse selection reads
 * afterwards, so hit testing follows the last painted layout.
 */
#include "ui_dialogs/datetime/MultiEdit.h"

#include "ui/input/KeyCodes.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>

namespace {

constexpr int kTypingMs = 750;

// The weighted brightness the field colours are judged by.
int Brightness(Color c) {
    return 2 * c.red() + 5 * c.green() + c.blue();
}

} // namespace

MultiEdit::MultiEdit(ui::Window& window) : ui::Widget(window, "") {
    m_timeout = typingTimer.timeout.connect([this] { applyTyped(); });
}

MultiEdit::~MultiEdit() = default;

void MultiEdit::setMask(const std::string& mask) {
    // Emitting the signal by hand applies pending digits at once. It has to happen before the
    // fields are replaced, and stopping the timer keeps it from firing later for the new mask.
    typingTimer.timeout();
    typingTimer.stop();
    m_pieces = ParseMaskedString(mask, '#');
    m_fields.clear();
    // Only the numeric pieces become fields: "##/##/####" gives widths 2, 2 and 4.
    for (const MaskToken& piece : m_pieces)
        if (const int* width = std::get_if<int>(&piece))
            m_fields.push_back({*width});
    m_current = 0;
    m_typed.clear();
    invalidate();
}

void MultiEdit::setRange(int field, int minimum, int maximum) {
    if (!isField(field))
        return;
    m_fields[std::size_t(field)].minimum = minimum;
    m_fields[std::size_t(field)].maximum = maximum;
}

void MultiEdit::setPadded(int field, bool padded) {
    if (isField(field))
        m_fields[std::size_t(field)].padded = padded;
}

void MultiEdit::setNumber(int field, int value) {
    if (!isField(field))
        return;
    m_fields[std::size_t(field)].value = value;
    invalidate();
}

int MultiEdit::getNumber(int field) const {
    return isField(field) ? m_fields[std::size_t(field)].value : -1;
}

void MultiEdit::setCurrentIndex(int field) {
    if (isField(field))
        moveTo(field);
}

void MultiEdit::moveTo(int field) {
    // The pending digits must be applied while m_current still names the old field, or they would
    // end up in the new one.
    typingTimer.timeout();
    typingTimer.stop();
    m_current = field;
    m_typed.clear();
    invalidate();
}

void MultiEdit::changeValue(int value) {
    if (!isField(m_current))
        return;
    m_fields[std::size_t(m_current)].value = value;
    // The value is stored before the signal, so a listener can replace it with setNumber, which
    // emits nothing.
    numberChanged(m_current, value);
    invalidate();
}

// Searching from the right makes a literal belong to the field before it: with left edges 4, 20
// and 36, x = 30 selects field 1.
void MultiEdit::selectItemByPosition(int x) {
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {
        if (m_fields[std::size_t(i)].left < x) {
            moveTo(i);
            return;
        }
    }
}

void MultiEdit::applyTyped() {
    if (m_typed.empty() || !isField(m_current))
        return;
    const int value = StringToInt(m_typed);
    // Cleared before changeValue, so a listener that causes another timeout finds nothing left to
    // apply.
    m_typed.clear();
    const Field& field = currentItem();
    // A limit of -1 isn't checked. With limits 1601 and 9999 a typed 45 is dropped and the field
    // shows its former value again.
    if ((field.minimum != -1 && value < field.minimum) ||
        (field.maximum != -1 && value > field.maximum)) {
        invalidate();
        return;
    }
    changeValue(value);
}

// The field's limits aren't applied here; bringing the value back into range is left to the
// numberChanged listener.
void MultiEdit::step(int delta) {
    changeValue(currentItem().value + delta);
}

void MultiEdit::onKeyDown(const KeyEvent& event) {
    if (m_fields.empty())
        return;
    const int count = int(m_fields.size());
    const Field& field = currentItem();
    if (event.key == ui::Key_Right || event.key == ' ')
        moveTo((m_current + 1) % count);
    else if (event.key == ui::Key_Left)
        moveTo((m_current + count - 1) % count);
    else if (event.key == ui::Key_Up)
        step(1);
    else if (event.key == ui::Key_Down)
        step(-1);
    else if (event.key == ui::Key_Home && field.minimum != -1)
        changeValue(field.minimum);
    else if (event.key == ui::Key_End && field.maximum != -1)
        changeValue(field.maximum);
    else
        return;
    event.handled = true;
}

void MultiEdit::onChar(const CharEvent& event) {
    if (m_fields.empty() || event.ch < '0' || event.ch > '9')
        return;
    if (int(m_typed.size()) < currentItem().width) {
        m_typed += event.ch;
        invalidate();
    }
    // A digit beyond the field's width is discarded but still restarts the wait. A full field
    // isn't applied early.
    typingTimer.start(kTypingMs);
    event.handled = true;
}

void MultiEdit::onMouseDown(const MouseEvent& event) {
    selectItemByPosition(event.x);
}

void MultiEdit::onMouseWheel(const MouseEvent& event) {
    if (m_fields.empty() || event.delta == 0)
        return;
    setFocused();
    // The field under the pointer is selected before the step, which also applies digits pending
    // in the old one. One event is one step, whatever the size of delta.
    selectItemByPosition(event.x);
    step(event.delta > 0 ? 1 : -1);
    event.handled = true;
}

std::string MultiEdit::fieldText(const Field& field) const {
    if (field.value == -1)
        return std::string(std::size_t(field.width), '_');
    // A padded 7 in a two-digit field reads "07"; a number longer than the width is shown whole.
    std::string text = std::to_string(field.value);
    if (field.padded && int(text.size()) < field.width)
        text.insert(0, std::size_t(field.width) - text.size(), '0');
    return text;
}

void MultiEdit::draw(ui::Painter& p, ui::Rect r) {
    p.clip(r);
    p.setFont(font());
    const float u = scaleUIX();
    const float inset = std::trunc(2.86f * u);
    const float pad = std::trunc(2 * u);
    // The extra pad is on the left only: at scale 1 a rectangle 100 wide gives content from 4 to
    // 98.
    const ui::Rect content{r.x + inset + pad, r.y + pad, r.width - 2 * inset - pad,
                           r.height - 2 * pad};
    const ui::ColorSettings& cs = colorSettings();
    const Color text = isEnabled() ? cs.controlTextColor()
                                   : ui::WithAlphaTimes(cs.controlTextColor(), 128 / 255.0f);
    float x = content.x;
    std::size_t index = 0;
    for (const MaskToken& piece : m_pieces) {
        if (const std::string* literal = std::get_if<std::string>(&piece)) {
            p.setColor(text);
            const float width = std::ceil(p.getTextWidthF(*literal));
            p.drawText({x, content.y, width, content.height}, *literal, ui::TextLeft, {});
            x += width;
            continue;
        }
        // The index counts numeric pieces only, which matches m_fields because setMask built it
        // from the same list in the same order.
        Field& field = m_fields[index];
        const bool current = int(index) == m_current;
        ++index;
        // Measured with zeros instead of the value, so the layout stays put while the number
        // changes.
        const float width = std::ceil(p.getTextWidthF(std::string(std::size_t(field.width), '0'))) +
                            2 * std::trunc(u);
        field.left = int(x);
        const ui::Rect box{x, content.y, width, content.height};
        Color colour = text;
        if (current && isEnabled() && isFocused()) {
            const Color accent = AccentColor();
            p.fillRect(box, accent);
            colour = Brightness(accent) > 1439 ? cs.darkColor() : cs.lightColor();
        }
        const bool typing = current && !m_typed.empty();
        // Pending digits are drawn translucent, to set them apart from a stored value.
        if (typing && isEnabled())
            colour.setAlpha(Brightness(colour) < 1440 ? 128 : 192);
        p.setColor(colour);
        p.drawText(box, typing ? m_typed : fieldText(field), ui::TextRight, {});
        x += width;
    }
    p.cancelClip();
}
