#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/platform/NativeViews.h"

#include <optional>
#include <string>

// An item of a native tree: a handle the control hands to the platform, which only passes it
// back and never follows it.
struct TreeItem__;

namespace ui {

class Painter;

// What a native tree asks of its control: the shape of the tree, the painting of its rows and
// the user's acts. A null item stands for the invisible root. Main thread only.
class TreeViewModel {
public:
    virtual ~TreeViewModel() = default;

    virtual int childCount(TreeItem__* item) const = 0;
    // Null for an index outside the children.
    virtual TreeItem__* childAt(TreeItem__* item, int index) const = 0;
    // Null for a top-level item.
    virtual TreeItem__* parentOf(TreeItem__* item) const = 0;
    // The item's position among its parent's children.
    virtual int indexOf(TreeItem__* item) const = 0;
    virtual std::string labelOf(TreeItem__* item) const = 0;
    // The height of every row, in points.
    virtual int rowHeight() const = 0;
    // Paints the background (the selection) across the row.
    virtual void drawRowBackground(Painter& painter, Rect rect, TreeItem__* item) = 0;
    // Paints the item (check box or icon, label) into its own part of the row.
    virtual void drawRowItem(Painter& painter, Rect rect, TreeItem__* item) = 0;
    // A left press on the item's row, before the view's own handling (selection, expanding).
    virtual void onNativeItemPressed(TreeItem__* item) = 0;
    // The platform's notice of a change of the selected row.
    virtual void onNativeSelectionChanged() = 0;
};

// The native half of a tree view: one column of fixed-height rows, drawn by the model. Items
// stay valid until the model reports their removal (rowRemoved) or the rows are reloaded; the
// view never reaches an item after that.
class TreeViewBackend : public NativeViewBackend {
public:
    // Null when no row is selected.
    virtual TreeItem__* selectedItem() const = 0;
    // The item's row becomes the only selected row; the platform's selection notice follows when
    // that changed the selection. Nothing for an item without a row (below a collapsed item).
    virtual void selectItem(TreeItem__* item) = 0;
    // Shows the model as it is now: items added since the rows were last built or redrawn get
    // their rows (the expanded rows, the selection and the scroll position stay), then every
    // row is repainted. Should items have gone without rowRemoved, the rows are rebuilt as by
    // reloadRows.
    virtual void redrawRows() = 0;
    // Forgets every item and builds the rows afresh from the model: nothing expanded, nothing
    // selected.
    virtual void reloadRows() = 0;
    // The item and its subtree are about to be taken out of the model: the view lets go of
    // what it keeps for their rows (their expansion).
    virtual void rowRemoving(TreeItem__* item) = 0;
    // The model has just taken child `index` out of `parent` (null: the root), before freeing it:
    // its row and the rows below it go, and no item handed out before is used again.
    virtual void rowRemoved(TreeItem__* parent, int index) = 0;
    // Expands the item (null: every top-level item), with its descendants when asked.
    virtual void expandItem(TreeItem__* item, bool descendants) = 0;
    // Collapses every item and all its descendants.
    virtual void collapseAll() = 0;
    // The item of the row at a point of the view; null when there is none.
    virtual TreeItem__* itemAt(Point point) const = 0;
    // The view's background: the colour, or the theme's when none.
    virtual void setBackground(std::optional<Color> color) = 0;
    // The model is going away: from now on the view shows no rows and asks the model nothing.
    virtual void forgetModel() = 0;
};

} // namespace ui
