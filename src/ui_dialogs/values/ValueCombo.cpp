/*
 * Holds the item list and the current index of the choice field and carries out the changes of the
 * choice. Steps, menu picks, typed text and matching by text all end in setValue, which stores the
 * state, asks for a repaint and only then signals; silentSetValue skips the signals. Typed
 * characters gather in m_typeAhead until its timer runs onTypedEntry.
 */
#include "ui_dialogs/values/ValueCombo.h"

#include "core/text/StringUtils.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"

#include <algorithm>

namespace {

constexpr auto kDropDownPause = std::chrono::milliseconds(50);

} // namespace

ValueCombo::ValueCombo(ui::Window& window, bool radio)
    : ui::Widget(window, std::string()), m_radio(radio) {
    connect(m_typeAhead.timer().timeout, *this, &ValueCombo::onTypedEntry);
}

void ValueCombo::setItems(std::vector<std::string> items) {
    m_items = std::move(items);
    // drawRadio and the hit test loop over the rectangles, not the items, so both lists must have
    // the same length.
    if (m_radio)
        m_itemRects.resize(m_items.size());
}

void ValueCombo::setValue(int index, const std::string& text) {
    if (index == -1) {
        m_index = -1;
        setText(text);
    } else {
        // Only a real index is compared: -1 goes through each time, because its free text may
        // differ while the index stays.
        if (index == m_index)
            return;
        m_index = index;
        setText(std::string());
    }
    invalidate();
    accessibilityValueChanged();
    valueChanged(m_index);
    // The index is read again here, so if a valueChanged handler picks another item, this sends
    // that item's text.
    textChanged(itemText(m_index));
}

void ValueCombo::silentSetValue(int index, const std::string& text) {
    m_index = index;
    setText(index == -1 ? text : std::string());
    invalidate();
}

void ValueCombo::setValidValue(int v) {
    if (m_items.empty())
        return;
    setValue(std::clamp(v, 0, last()), std::string());
}

void ValueCombo::selectText(const std::string& text, const std::string& fallback) {
    const auto it = std::find(m_items.begin(), m_items.end(), text);
    setValue(it == m_items.end() ? -1 : int(it - m_items.begin()), fallback);
}

std::string ValueCombo::itemText(int i) const {
    return i >= 0 && i <= last() ? m_items[std::size_t(i)] : std::string();
}

void ValueCombo::setRows(int rows) {
    m_rows = std::max(rows, 1);
    invalidate();
}

void ValueCombo::selectNext() {
    if (m_items.empty())
        return;
    // With 3 items, -1 goes to 0, and 2 or a stale 7 goes to 2; staying on the same index ends
    // silently in setValue.
    setValue(m_index < -1 ? 0 : m_index >= last() ? last() : m_index + 1, std::string());
}

void ValueCombo::selectPrevious() {
    if (m_items.empty())
        return;
    setValue(m_index <= 0 ? 0 : std::min(m_index - 1, last()), std::string());
}

void ValueCombo::dropDown() {
    const Clock::time_point before = m_lastDropDown;
    m_dropDownBefore = before;
    m_lastDropDown = now();
    // The time is stored before this test, so a refused request also restarts the 50 ms.
    if (m_lastDropDown - before < kDropDownPause)
        return;
    ui::Menu menu;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        ui::Command* command = menu.addCommand(m_items[i]);
        command->data = int(i);
        command->checkable = true;
        command->colorOf = colorProvider;
        command->checked = int(i) == m_index;
    }
    ui::Command* chosen = menu.exec(toScreen(ui::Point{0, 0}));
    // The click that closed the menu must not open it again.
    m_dropDownBefore = m_lastDropDown;
    m_lastDropDown = now();
    // An empty list would give std::clamp an upper bound of -1 below its lower bound 0, which is
    // undefined.
    if (chosen == nullptr || m_items.empty())
        return;
    const int* data = std::get_if<int>(&chosen->data);
    setValue(std::clamp(data != nullptr ? *data : 0, 0, last()), std::string());
}

void ValueCombo::onChar(const CharEvent& event) {
    if (event.ch < 0x20 || event.ch > 0x7E)
        return;
    m_typeAhead.add(event.ch);
}

void ValueCombo::onTypedEntry() {
    const std::string typed = qv::l_istring_compact(m_typeAhead.take());
    if (typed.empty())
        return;
    // The first match in list order wins; both sides are compacted alike before the comparison.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (qv::l_istring_compact(m_items[i]).starts_with(typed)) {
            setValue(int(i), std::string());
            return;
        }
}
