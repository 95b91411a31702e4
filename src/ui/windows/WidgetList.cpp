#include "ui/windows/WidgetList.h"

namespace ui {

void WidgetList::add(Widget* widget) {
    if (widget == nullptr || !m_slots.emplace(widget, m_items.size()).second)
        return;
    m_items.push_back(widget);
}

void WidgetList::remove(Widget* widget) {
    const auto slot = m_slots.find(widget);
    if (slot == m_slots.end())
        return;
    m_items[slot->second] = nullptr;
    m_slots.erase(slot);
    ++m_holes;
    // A list that is never read while its widgets leave does not keep growing.
    if (m_holes * 2 > m_items.size())
        close();
}

const std::vector<Widget*>& WidgetList::items() const {
    if (m_holes > 0)
        close();
    return m_items;
}

void WidgetList::close() const {
    size_t next = 0;
    for (Widget* widget : m_items) {
        if (widget == nullptr)
            continue;
        m_slots[widget] = next;
        m_items[next++] = widget;
    }
    m_items.resize(next);
    m_holes = 0;
}

} // namespace ui
