/*
 * Adds and replaces the children of a box layout. Sizes and weights both become a Grow, so each
 * pair of overloads shares one path: adopt for adding, replaceWith for replacing.
 */
#include "ui/layout/BoxLayout.h"

#include "ui/layout/LayoutLeaves.h"

namespace ui {

void BoxLayout::adopt(LayoutItem* item, Grow grow) {
    item->setGrow(std::move(grow));
    item->setParent(this);
    appendChild(item);
}

void BoxLayout::addFixed(LayoutItem* item, DynValue size) {
    adopt(item, Grow(std::move(size)));
}

void BoxLayout::addFixed(Widget* widget, DynValue size) {
    // The template wraps the widget in a new WidgetItem and comes back through the overload for
    // layout items.
    addItemFixed<WidgetItem, Widget>(widget, std::move(size));
}

void BoxLayout::addExpanded(LayoutItem* item, Stretch weight) {
    adopt(item, Grow(weight));
}

bool BoxLayout::replaceWith(LayoutItem* old, LayoutItem* item, Grow grow) {
    // Only a direct child is replaced; anything else would leave item pointing at a parent that
    // does not hold it.
    for (size_t i = 0; i < childCount(); ++i) {
        if (child(i) != old)
            continue;
        item->setGrow(std::move(grow));
        item->setParent(this);
        // Returning at once also ends the walk over a child list that has just changed.
        return replaceChild(old, item);
    }
    return false;
}

bool BoxLayout::replaceItem(LayoutItem* old, LayoutItem* item, DynValue size) {
    return replaceWith(old, item, Grow(std::move(size)));
}

bool BoxLayout::replaceItem(LayoutItem* old, LayoutItem* item, Stretch weight) {
    return replaceWith(old, item, Grow(weight));
}

} // namespace ui
