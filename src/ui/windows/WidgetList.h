#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ui {

class Widget;

// The widgets of a window in creation order, which is the order they are painted in and the
// reverse of the order a point finds them in. Main thread only.
//
// A widget that leaves leaves a hole behind, so that taking a window of many widgets down costs
// the same for each widget, whatever the window's size. Callers never see a hole: a view of the
// list steps over them. Reading never moves a widget; an add or a remove closes the holes once
// they make up half of the list, and only while no view of it (nor a cursor taken from one) is
// alive.
//
// The list may change while a view is walked, forward or backward; the walk still sees no hole
// and no widget twice:
// - a widget that leaves before the walk reaches it is not visited; every widget that stays is;
// - a widget added after the view was taken is not in it; a later view has it;
// - the list (its window) may be destroyed meanwhile: the view then shows no widget.
// A view is meant for one walk: one that is kept keeps the holes too.
class WidgetList {
public:
    template <bool Backward>
    class Cursor;
    class View;

    WidgetList();
    ~WidgetList();
    WidgetList(const WidgetList&) = delete;
    WidgetList& operator=(const WidgetList&) = delete;

    // Appends the widget; one already listed is not added again.
    void add(Widget* widget);
    // Takes the widget out; one not listed is ignored.
    void remove(Widget* widget);
    // The listed widgets, in creation order.
    View items() const;

private:
    using Slots = std::vector<Widget*>;

    // Whether a view or a cursor of the list is alive: each holds the slots.
    bool isWalked() const { return m_items.use_count() > 1; }
    // Moves the widgets down over the holes, in order, once holes make up half of the list.
    void closeHoles();

    // Shared with the views, so that a view stays sound whatever happens to the list.
    std::shared_ptr<Slots> m_items;
    // Each widget's index in m_items.
    std::unordered_map<const Widget*, size_t> m_slots;
    size_t m_holes = 0;
};

// Steps over the listed widgets of a view, skipping holes, from the first made to the last, or
// backward. Its position is an index, never a pointer into the list: widgets added meanwhile do
// not disturb it.
template <bool Backward>
class WidgetList::Cursor {
public:
    using value_type = Widget*;
    using reference = Widget*;
    using pointer = void;
    using difference_type = std::ptrdiff_t;
    // Reading gives a widget, not a reference into the list.
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::forward_iterator_tag;

    Cursor() = default;

    Widget* operator*() const { return (*m_items)[Backward ? m_at - 1 : m_at]; }
    Cursor& operator++() {
        if constexpr (Backward)
            --m_at;
        else
            ++m_at;
        settle();
        return *this;
    }
    Cursor operator++(int) {
        Cursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Cursor& other) const { return m_at == other.m_at; }

private:
    friend class WidgetList::View;

    // At index at (backward: at - 1), or the next listed widget past it before index end.
    Cursor(std::shared_ptr<const Slots> items, size_t at, size_t end)
        : m_items(std::move(items)), m_at(at), m_end(end) {
        settle();
    }
    void settle() {
        if constexpr (Backward)
            while (m_at > 0 && (*m_items)[m_at - 1] == nullptr)
                --m_at;
        else
            while (m_at < m_end && (*m_items)[m_at] == nullptr)
                ++m_at;
    }

    std::shared_ptr<const Slots> m_items;
    size_t m_at = 0;
    size_t m_end = 0;
};

// The widgets listed when the view was taken, less those that left since. Cheap to take; while
// it or a cursor of it is alive the list keeps its holes.
class WidgetList::View {
public:
    using iterator = Cursor<false>;
    using reverse_iterator = Cursor<true>;

    iterator begin() const { return {m_items, 0, m_end}; }
    iterator end() const { return {m_items, m_end, m_end}; }
    reverse_iterator rbegin() const { return {m_items, m_end, 0}; }
    reverse_iterator rend() const { return {m_items, 0, 0}; }
    bool empty() const { return begin() == end(); }

private:
    friend class WidgetList;

    explicit View(std::shared_ptr<const Slots> items)
        : m_items(std::move(items)), m_end(m_items->size()) {}

    std::shared_ptr<const Slots> m_items;
    size_t m_end;
};

} // namespace ui
