#pragma once

#include "ui/platform/TreeViewBackend.h"

#include <gtk/gtk.h>

#include <functional>

namespace ui {

// A GtkTreeModel over a TreeViewModel: its iters hold the model's item handles and the store's
// stamp. The stamp changes whenever items may have gone (a reload, a removal), so an iter made
// before is refused instead of followed to a freed node. Once the model is forgotten the store
// is empty. One string column: the label.
GtkTreeModel* NewTreeStore(TreeViewModel& model);
// Makes every iter handed out so far invalid.
void TreeStoreBumpStamp(GtkTreeModel* store);
// The store shows nothing from now on and never calls the model again.
void TreeStoreForgetModel(GtkTreeModel* store);
// While hidden the store shows nothing and calls the model for nothing, and iters handed out
// before are refused; shown again it shows the model as it is then.
void TreeStoreSetHidden(GtkTreeModel* store, bool hidden);
// The item of a valid iter of the store; null for an invalid one.
TreeItem__* TreeStoreItem(GtkTreeModel* store, const GtkTreeIter* iter);
// A valid iter of the item (false for the root, or once the model is forgotten).
bool TreeStoreIter(GtkTreeModel* store, TreeItem__* item, GtkTreeIter* iter);
// The path of the item; the empty path for the root (null). Owned by the caller.
GtkTreePath* TreeStorePath(GtkTreeModel* store, TreeItem__* item);

// A cell renderer that paints a row through the draw function: the row's background area and
// the item's cell area, with the item the cell data function set last (TreeCellSetItem). Its
// height is the row height function's answer.
struct TreeCellPainter {
    std::function<void(cairo_t*, const GdkRectangle& row, const GdkRectangle& cell,
                       TreeItem__* item)>
        draw;
    std::function<int()> rowHeight;
};
GtkCellRenderer* NewTreeCell(TreeCellPainter* painter);
void TreeCellSetItem(GtkCellRenderer* cell, TreeItem__* item);
// Null: the cell paints nothing and is one point high.
void TreeCellSetPainter(GtkCellRenderer* cell, TreeCellPainter* painter);

} // namespace ui
