// The mouse and the keys of the choice field.
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <cstdint>

int ValueCombo::arrowZone() const {
    const float u = scaleUIX();
    // Each part is cut to whole pixels on its own, so the zone is 4 + 1 + 2 + 2 = 9 pixels at a
    // scale of 1. Drawing ends the text at this zone and the mouse handler looks for arrow clicks
    // in it, so both must use this one sum.
    return int(4.4f * u) + int(u) + int(2.86f * u) + int(2 * u);
}

void ValueCombo::onArrowClick(bool lower) {
    m_pressedArrow = lower ? 1 : 2;
    // The upper arrow does nothing at -1, since selectPrevious would jump to the first item from
    // there. The repaint below is needed even when the index stays, because the pressed look
    // changed.
    if (lower)
        selectNext();
    else if (m_index != -1)
        selectPrevious();
    invalidate();
}

void ValueCombo::onMouseDown(const MouseEvent& event) {
    if (m_radio) {
        if (event.button != 1)
            return;
        const float x = float(event.x), y = float(event.y);
        for (std::size_t i = 0; i < m_itemRects.size(); ++i) {
            const ui::Rect& r = m_itemRects[i];
            // Both edges count as inside, so a click on a shared border goes to the item with the
            // lower index.
            if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) {
                setValue(int(i), std::string());
                return;
            }
        }
        return;
    }
    if (event.button == 8) {
        selectNext();
    } else if (event.button == 16) {
        selectPrevious();
    } else if (event.button == 1) {
        const int w = width(), h = height();
        // The zone is split at half the height: with a height of 21, y = 10 steps back and y = 11
        // steps forward.
        if (event.x >= w - arrowZone() && event.x <= w && event.y >= 0 && event.y <= h)
            onArrowClick(2 * event.y > h);
        else
            dropDown();
    }
}

void ValueCombo::onMouseUp(const MouseEvent&) {
    m_pressedArrow = 0;
    invalidate();
}

void ValueCombo::onMouseDoubleClick(const MouseEvent& event) {
    // The second press of a quick pair arrives as a double click; passing it on lets fast clicks
    // on an arrow step each time.
    onMouseDown(event);
}

void ValueCombo::onMouseWheel(const MouseEvent& event) {
    setFocused();
    if (event.delta < 0)
        selectNext();
    else if (event.delta > 0)
        selectPrevious();
}

void ValueCombo::onKeyDown(const KeyEvent& event) {
    if (m_radio)
        onRadioKey(event);
    else
        onDropDownKey(event);
}

void ValueCombo::onDropDownKey(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (keys.alt() && event.key == ui::Key_Down) {
        dropDown();
        return;
    }
    if (!keys.none())
        return;
    const int count = int(m_items.size());
    switch (event.key) {
    case ui::Key_Home:
        setValidValue(0);
        break;
    case ui::Key_End:
        setValidValue(last());
        break;
    case ui::Key_Up:
        event.handled = true;
        [[fallthrough]];
    case ui::Key_Left:
        // From -1 or 0 (and from the lowest int) this is the first item.
        setValidValue(m_index <= 0 ? 0 : m_index - 1);
        break;
    case ui::Key_Down:
        event.handled = true;
        [[fallthrough]];
    case ui::Key_Right:
        selectNext();
        break;
    case ui::Key_PageDown:
    case ui::Key_PageUp: {
        const bool down = event.key == ui::Key_PageDown;
        if (m_index == (down ? last() : 0))
            break;
        // For 20 items the two sizes passed are 10 and 5. Division toward zero keeps the second at
        // 1 or more for short lists, and setValidValue limits whatever comes back.
        setValidValue(PageTarget(m_index, count / 2, (count - 3) / 4 + 1, down));
        break;
    }
    default:
        break;
    }
}

void ValueCombo::onRadioKey(const KeyEvent& event) {
    if (!ui::KeyboardState().none())
        return;
    const int count = int(m_items.size());
    // The same formula as in layoutItems, so that Up and Down move by one visible row.
    const int columns = (count - 1) / m_rows + 1;
    if (event.key == ' ') {
        // Space cycles through the items: the last one and -1 both lead to 0. Adding count before
        // the second remainder keeps a lower index from giving a negative result, and 64 bits keep
        // the + 1 from overflowing.
        if (count > 0)
            setValue(int(((std::int64_t(m_index) + 1) % count + count) % count), std::string());
        return;
    }
    if (event.key != ui::Key_Down && event.key != ui::Key_Up)
        return;
    // With 7 items in 3 columns, Down from 1 gives 4, while from 5 it gives 8, which names no item
    // and is dropped.
    const std::int64_t target =
        std::int64_t(m_index) + (event.key == ui::Key_Down ? columns : -columns);
    if (target >= 0 && target <= last())
        setValue(int(target), std::string());
}
