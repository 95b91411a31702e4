#include "ui/windows/WidgetList.h"

#include <algorithm>

namespace ui {

static_assert(std::forward_iterator<WidgetList::Cursor<false>>);
static_assert(std::forward_iterator<WidgetList::Cursor<true>>);

WidgetList::WidgetList() : m_items(std::make_shared<Slots>()) {}

WidgetList::~WidgetList() {
    // A view that outlives the list must not reach the widgets it held.
    std::fill(m_items->begin(), m_items->end(), nullptr);
}

void WidgetList::add(Widget* widget) {
    if (widget == nullptr || m_slots.contains(widget))
        return;
    closeHoles();
    m_slots.emplace(widget, m_items->size());
    m_items->push_back(widget);
}

void WidgetList::remove(Widget* widget) {
    const auto slot = m_slots.find(widget);
    if (slot == m_slots.end())
        return;
    (*m_items)[slot->second] = nullptr;
    m_slots.erase(slot);
    ++m_holes;
    closeHoles();
}

WidgetList::View WidgetList::items() const {
    return View(m_items);
}

void WidgetList::closeHoles() {
    // Closing only when holes make up half keeps each removal's share of the work constant; a
    // walk under way keeps them until a change made after it.
    Slots& items = *m_items;
    if (m_holes * 2 <= items.size() || isWalked())
        return;
    size_t next = 0;
    for (Widget* widget : items) {
        if (widget == nullptr)
            continue;
        m_slots[widget] = next;
        items[next++] = widget;
    }
    items.resize(next);
    m_holes = 0;
}

} // namespace ui
