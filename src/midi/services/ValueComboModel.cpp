/*
 * Keeps a list field's selection as an index that outlives a change of items; an index past the
 * new list shows as empty text.
 */
#include "midi/services/ValueComboModel.h"

#include <algorithm>

void ValueComboModel::setItems(qv::vector<std::string> items) {
    m_items = std::move(items);
}

void ValueComboModel::selectText(const std::string& text, const std::string& fallback) {
    auto it = std::find(m_items.begin(), m_items.end(), text);
    if (it == m_items.end()) {
        // Reported even when the value was already -1, since the fallback may differ from the free
        // text shown before.
        m_value = -1;
        m_freeText = fallback;
    } else {
        int32_t index = static_cast<int32_t>(it - m_items.begin());
        if (index == m_value)
            return;
        m_value = index;
    }
    onValueChanged(m_value);
}

std::string ValueComboModel::itemText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return m_items[static_cast<size_t>(index)];
}

std::string ValueComboModel::shownText() const {
    return m_value >= 0 ? itemText(m_value) : m_freeText;
}
