#pragma once

#include "ui/layout/LayoutItem.h"

#include <string>

namespace ui {

class Widget;
class Window;
template <typename T>
class DrawableCtrl;

// A layout that stacks its children along one direction. Adding an item makes this layout its
// parent and owner and appends it last; adding neither re-applies the ancestors' visibility
// nor places anything.
class BoxLayout : public Layout {
public:
    using Layout::Layout;

    virtual Direction direction() const = 0;

    // The item fixed at the size.
    void addFixed(LayoutItem* item, DynValue size);
    // The widget in a new WidgetItem, fixed at the size.
    void addFixed(Widget* widget, DynValue size);
    // The item sharing the spare room by the weight.
    void addExpanded(LayoutItem* item, Stretch weight);
    template <typename Item, typename T>
    Item* addItemFixed(T* object, DynValue size) {
        auto* item = new Item(object);
        addFixed(item, std::move(size));
        return item;
    }

    // Puts item, with the size or weight, in the place of old, which is deleted. When old is no
    // direct child nothing changes (item stays with the caller, its parent and grow untouched)
    // and the answer is false.
    bool replaceItem(LayoutItem* old, LayoutItem* item, DynValue size);
    bool replaceItem(LayoutItem* old, LayoutItem* item, Stretch weight);

    // Empty room on the window, fixed at the size; returns its placeholder widget, which the
    // caller may give a drawing function.
    DrawableCtrl<Widget>* addSpacer(Window& window, DynValue size);
    // A splitter across this layout's direction, fixed at the thickness, starting at the
    // position in UI units (or at the one stored under the name); returns the splitter, which
    // the caller may give a drawing function.
    Widget* addSizer(Window& window, const std::string& name, int position, DynValue thickness);

private:
    void adopt(LayoutItem* item, Grow grow);
    bool replaceWith(LayoutItem* old, LayoutItem* item, Grow grow);
};

// Items left to right.
class HLayout final : public BoxLayout {
public:
    using BoxLayout::BoxLayout;
    Direction direction() const override { return Horizontal; }
    void reposition() override;
    int defaultWidth() const override;
    int defaultHeight() const override;
};

// Items top to bottom.
class VLayout final : public BoxLayout {
public:
    using BoxLayout::BoxLayout;
    Direction direction() const override { return Vertical; }
    void reposition() override;
    int defaultWidth() const override;
    int defaultHeight() const override;
};

} // namespace ui
