#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace ui {

// A list model for GtkTreeView whose rows are nothing but their indexes: the list view's own
// model answers everything else. Its only column holds the row index (an int).
GtkTreeModel* NewIndexListModel();
// Changes the row count; call it while the model is not attached to a view, which then reads
// the rows afresh when it is attached again.
void SetIndexListRows(GtkTreeModel* model, int rows);
// The row of an iterator of that model.
int IndexListRow(const GtkTreeIter* iter);

// Paints one cell of a row: the cairo context, the cell's area with the space between rows
// (in the view's bin window), the row and the column.
using PaintCellFn = std::function<void(cairo_t*, const GdkRectangle&, int row, int column)>;

// A cell renderer that paints every cell of its column through the function; its size is
// fixed by the view.
GtkCellRenderer* NewPaintingCellRenderer(PaintCellFn* paint, int column);
// Points the renderer at the row it is about to paint.
void SetPaintingCellRow(GtkCellRenderer* renderer, int row);

} // namespace ui
