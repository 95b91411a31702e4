#pragma once

#include "ui/layout/LayoutSizes.h"
#include "ui/layout/LayoutValues.h"
#include "ui/painting/Scaler.h"
#include "ui/widgets/AnyWidget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class NWidget;
class Widget;

// A node of a window's layout tree. Inner nodes are box layouts; leaves wrap one drawn widget
// or one native control; a container widget is a leaf wrapper whose only child is its own
// layout. Every item keeps its own visible and enabled flags (what the program asked of it);
// the widgets hold the effective state, the conjunction over the item and its ancestors. The
// tree owns its items: deleting an item deletes its widget and, in child order, its subtree.
// Main thread only.
class LayoutItem : public Scaler {
public:
    // The scaler whose UI unit sizes the item; not owned.
    explicit LayoutItem(const Scaler* scaler) : m_scaler(scaler) {}
    // Deletes every child, in order.
    ~LayoutItem() override;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    float scaleUIX() const override;
    float scaleDPI() const override;
    // The drawn widget of a widget leaf; null for others.
    virtual Widget* widget() const { return nullptr; }
    // The native control of a native leaf; null for others.
    virtual NWidget* nwidget() const { return nullptr; }
    virtual bool isLeaf() const = 0;
    // Pixels.
    virtual int defaultWidth() const = 0;
    virtual int defaultHeight() const = 0;
    // Places the item, in window coordinates.
    virtual void setRect(Rect rect) = 0;
    // A space takes part in placement but never has spacing beside it.
    virtual bool isSpace() const { return false; }
    virtual bool isSizer() const { return false; }
    // Passes the value on to every child; leaves apply the conjunction to their widget.
    virtual void applyVisibility(bool visible);
    virtual void applyEnabling(bool enabled);
    // False when the own flag is clear; else true when a child has a visible leaf.
    virtual bool hasVisibleLeaf() const;

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // This item's and every ancestor's own flag are set.
    bool isItemVisible() const;
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isItemEnabled() const;

    // The children with a visible leaf, in order.
    std::vector<LayoutItem*> visibleItems() const;
    // Every widget and native control below this item (not the item itself), hidden ones too;
    // a container widget comes before its contents.
    void visitWidgets(const std::function<void(AnyWidget)>& f) const;
    // The same over the visible items only, without the container widgets themselves.
    void visitVisibleWidgets(const std::function<void(AnyWidget)>& f) const;
    // Moves the keyboard focus to the next (or previous) selectable widget below this item,
    // wrapping around; from no current widget, or one that is no candidate, to the first.
    // Nothing without candidates.
    void focusNextItem(std::optional<AnyWidget> current, bool forward);
    void selectFirstItem() { focusNextItem(std::nullopt, true); }

    const Scaler* scaler() const { return m_scaler; }
    const Grow& grow() const { return m_grow; }
    void setGrow(Grow grow);
    LayoutItem* parent() const { return m_parent; }
    void setParent(LayoutItem* parent) { m_parent = parent; }
    size_t childCount() const { return m_children.size(); }
    LayoutItem* child(size_t index) const { return m_children[index].get(); }

protected:
    void setScaler(const Scaler* scaler);
    // Takes ownership and appends; the caller has set the parent.
    void appendChild(LayoutItem* item);
    // Deletes old and puts item in its place; false (nothing changed) when old is no child.
    bool replaceChild(LayoutItem* old, LayoutItem* item);
    // The conjunction of the value, this item's own flag and every ancestor's.
    bool shownWith(bool visible) const;
    bool enabledWith(bool enabled) const;

private:
    const Scaler* m_scaler;
    Grow m_grow;
    bool m_visible = true;
    bool m_enabled = true;
    LayoutItem* m_parent = nullptr;
    std::vector<std::unique_ptr<LayoutItem>> m_children;
};

// A node that places its children inside its rect, less its margins. It measures its default
// size once and keeps it until the layouts' sizes change (see LayoutSizes.h).
class Layout : public LayoutItem {
public:
    using LayoutItem::LayoutItem;

    bool isLeaf() const override { return false; }
    int defaultWidth() const final;
    int defaultHeight() const final;
    // Stores the rect and places the children again.
    void setRect(Rect rect) override;
    virtual void reposition() = 0;

    Rect rect() const { return m_rect; }
    const Margins& margins() const { return m_margins; }
    void setMargins(Margins margins);
    // The gap between neighbouring items, in UI units.
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    // The rect less the margins in pixels; the local form has its origin at 0, 0.
    Rect innerRect() const;
    Rect localInnerRect() const;
    // setRect with the current origin and the size.
    void resize(Size size);
    // Moves the rect's origin without placing anything.
    void setOrigin(Point p) {
        m_rect.x = p.x;
        m_rect.y = p.y;
    }

protected:
    // The default size measured afresh from the children.
    virtual int measureWidth() const = 0;
    virtual int measureHeight() const = 0;

private:
    Rect m_rect;
    Margins m_margins;
    int m_spacing = 0;
    mutable KeptSize m_width;
    mutable KeptSize m_height;
};

} // namespace ui
