#pragma once

#include "core/graphics/Color.h"
#include "ui/layout/LayoutItem.h"

#include <functional>
#include <string>

namespace ui {

class Label;
class Widget;
class Window;
template <typename T>
class DrawableCtrl;

// The item for an object given to a builder: a widget in a new WidgetItem, a layout as it is.
LayoutItem* AsLayoutItem(Widget* widget);
inline LayoutItem* AsLayoutItem(LayoutItem* item) {
    return item;
}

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
    // A spacer one line width thick (this layout's UI scale rounded down, at least 1) that fills
    // itself with the colour the function gives at each drawing; by default black at alpha 60.
    void addSeparator(Window& window, std::function<Color()> color);
    void addSeparator(Window& window);
    // A splitter across this layout's direction, fixed at the thickness, starting at the
    // position in UI units (or at the one stored under the name); returns the splitter, which
    // the caller may give a drawing function.
    Widget* addSizer(Window& window, const std::string& name, int position, DynValue thickness);

protected:
    // A new layout across this one (this layout's scaler, no margins, no spacing) holding the
    // item at the size: alone at the start (align 0), between two stretching spacers on the
    // window (1 or 2) or after one (3). The new layout joins this one with the grow.
    void addAcross(LayoutItem* item, DynValue size, int align, Window* window, Grow grow);

private:
    void adopt(LayoutItem* item, Grow grow);
    bool replaceWith(LayoutItem* old, LayoutItem* item, Grow grow);
};

// Items left to right. The builders take a widget or a layout and wrap it in a new column.
class HLayout final : public BoxLayout {
public:
    using BoxLayout::BoxLayout;
    Direction direction() const override { return Horizontal; }
    void reposition() override;

    // The column at the size's width, holding the object at its height at the top.
    template <typename T>
    void addFixedWithSize(T* object, DynSize size) {
        addAcross(AsLayoutItem(object), std::move(size.height), Top, nullptr,
                  Grow(std::move(size.width)));
    }
    // The same with the object at the top, in the middle or at the bottom of the column.
    template <typename T>
    void addFixedWithSize(T* object, DynSize size, Vertical_Align align, Window& window) {
        addAcross(AsLayoutItem(object), std::move(size.height), align, &window,
                  Grow(std::move(size.width)));
    }
    // Aligned at the object's own default width and height.
    template <typename T>
    void addCell(T* object, Vertical_Align align, Window& window) {
        addFixedWithSize(object, DynSize(dynWidth(object), dynHeight(object)), align, window);
    }
    // A stretching column holding the object at its default height (or the height) at the top.
    template <typename T>
    void addExpandedRow(T* object, Stretch weight) {
        addAcross(AsLayoutItem(object), dynHeight(object), Top, nullptr, Grow(weight));
    }
    template <typename T>
    void addExpandedWithHeight(T* object, DynValue height, Stretch weight) {
        addAcross(AsLayoutItem(object), std::move(height), Top, nullptr, Grow(weight));
    }

private:
    int measureWidth() const override;
    int measureHeight() const override;
};

// Items top to bottom. The builders take a widget or a layout and wrap it in a new row (all but
// addRow with the object alone).
class VLayout final : public BoxLayout {
public:
    using BoxLayout::BoxLayout;
    Direction direction() const override { return Vertical; }
    void reposition() override;

    // The object itself at its default height.
    template <typename T>
    void addRow(T* object) {
        addFixed(AsLayoutItem(object), dynHeight(object));
    }
    // The row at the object's default height, holding the object at the width at the left.
    template <typename T>
    void addRowWithWidth(T* object, DynValue width) {
        addFixedWithSize(object, DynSize(std::move(width), dynHeight(object)));
    }
    // The row at the size's height, holding the object at its width at the left.
    template <typename T>
    void addFixedWithSize(T* object, DynSize size) {
        addAcross(AsLayoutItem(object), std::move(size.width), Left, nullptr,
                  Grow(std::move(size.height)));
    }
    // The same with the object at the left, in the middle or at the right of the row.
    template <typename T>
    void addFixedWithSize(T* object, DynSize size, Horizontal_Align align, Window& window) {
        addAcross(AsLayoutItem(object), std::move(size.width), align, &window,
                  Grow(std::move(size.height)));
    }
    // Aligned at the object's own default width and height.
    template <typename T>
    void addCell(T* object, Horizontal_Align align, Window& window) {
        addFixedWithSize(object, DynSize(dynWidth(object), dynHeight(object)), align, window);
    }
    // A stretching row holding the object at its default width (or the width) at the left.
    template <typename T>
    void addExpandedColumn(T* object, Stretch weight) {
        addAcross(AsLayoutItem(object), dynWidth(object), Left, nullptr, Grow(weight));
    }
    template <typename T>
    void addExpandedWithWidth(T* object, DynValue width, Stretch weight) {
        addAcross(AsLayoutItem(object), std::move(width), Left, nullptr, Grow(weight));
    }

    // A caption above what follows: the label at its default height, then 4 units of room.
    void addVerticalLabel(Label* label);
    void addVerticalLabel(const std::string& caption, Window& window);
    // The caption above a row at the row's default height, holding the object at the width at
    // the left.
    template <typename T>
    void addRow(T* object, const std::string& caption, DynValue width, Window& window) {
        addVerticalLabel(caption, window);
        auto* row = new HLayout(scaler());
        row->addFixed(AsLayoutItem(object), std::move(width));
        addFixed(row, dynHeight(row));
    }
    // A row at its default height: the caption at the label width (UI units) at the left, the
    // object taking the rest.
    template <typename T>
    void addRow(const std::string& caption, int labelWidth, T* object, Window& window) {
        HLayout* row = captionRow(caption, labelWidth, window);
        row->addExpanded(AsLayoutItem(object), Stretch(1));
        addFixed(row, dynHeight(row));
    }

private:
    int measureWidth() const override;
    int measureHeight() const override;
    HLayout* captionRow(const std::string& caption, int labelWidth, Window& window);
};

} // namespace ui
