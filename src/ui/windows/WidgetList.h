#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ui {

class Widget;

// The widgets of a window in creation order, which is the order they are painted in and the
// reverse of the order a point finds them in. A widget that leaves leaves a hole behind, closed
// by the next read of the list or once holes make up half of it: taking a window of many widgets
// down costs the same for each widget, whatever the window's size. Main thread only.
class WidgetList {
public:
    // Appends the widget; one already listed is not added again.
    void add(Widget* widget);
    // Takes the widget out; one not listed is ignored.
    void remove(Widget* widget);
    // The listed widgets in creation order, without holes. The reference stays valid until the
    // list next changes.
    const std::vector<Widget*>& items() const;

private:
    // Moves the widgets down over the holes, in order.
    void close() const;

    // A read closes the holes: the list is kept in mutable members.
    mutable std::vector<Widget*> m_items;
    // Each widget's index in m_items.
    mutable std::unordered_map<const Widget*, size_t> m_slots;
    mutable size_t m_holes = 0;
};

} // namespace ui
