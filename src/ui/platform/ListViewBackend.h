#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/NativeViews.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class NWidget;
class Painter;

// What the native table asks of the list it shows, and what it reports to it. Rows and
// columns are indexes from 0; the table asks afresh for every text and every painting, so the
// model changes what is shown by asking the table to reload. Main thread only.
class ListViewHost {
public:
    virtual ~ListViewHost() = default;

    virtual int rows() const = 0;
    virtual int columns() const = 0;
    virtual std::string headerText(int column) const = 0;
    virtual std::string itemText(int row, int column) const = 0;
    virtual std::string itemTip(int row, int column) const = 0;
    // Pixels.
    virtual int modelRowHeight() const = 0;
    // The row's background, alternating colour and selection, over the whole row.
    virtual void drawRowBackground(Painter& painter, Rect rect, int row) = 0;
    // One cell, in its own rectangle.
    virtual void onDrawItem(Painter& painter, Rect rect, int row, int column) = 0;

    // A left press on a cell was released (not yet delivered: the list posts it).
    virtual void nativeClicked(int row, int column) = 0;
    virtual void nativeDoubleClicked(int row, int column) = 0;
    // A right press (or the menu key) at a row (-1 below the rows), the pointer on the screen.
    virtual void nativeContextMenu(int row, Point screen) = 0;
    virtual void nativeHeaderClicked(int column) = 0;
    // The table's selection changed.
    virtual void nativeSelectionChanged() = 0;
    virtual void nativeResized(Size size) = 0;
    virtual void nativeScrolled() = 0;
    // The user dragged a column's edge.
    virtual void nativeColumnResized() = 0;
    // Row drags: the text a dragged row carries (empty: the list starts no drag), the begin of
    // a drag of the selected rows, a drop between rows (before `row`, rows() for the end) and
    // the end of a drag wherever it ended.
    virtual bool canDragRows() const = 0;
    virtual std::string rowMimeData(int row) = 0;
    // The column a dragged row shows in the drag image.
    virtual int dragColumn() const = 0;
    virtual void nativeDragBegin() = 0;
    // The operation a drop from `source` (null: outside the program) would take; 0 none,
    // 1 copy, 16 move.
    virtual int nativeDropOperation(NWidget* source) = 0;
    virtual void nativeDrop(int row, NWidget* source) = 0;
    virtual void nativeDragEnd() = 0;
    // Files dragged onto the table: the operation their drop would take (0 none, 1 copy) and
    // the drop itself.
    virtual int nativeFilesOperation(const std::vector<std::string>& paths) = 0;
    virtual void nativeDropFiles(std::vector<std::string> paths) = 0;
    // A right press on the header.
    virtual void nativeHeaderMenu() {}
};

// The width, in UI units, of a column that setColumns gets no width for: a list's own default.
inline constexpr int kDefaultColumnUnits = 60;

// The width setColumns gives the column in pixels: its entry in the widths, else the default at
// the UI unit.
inline int ColumnWidthOf(const std::vector<int>& widths, std::size_t column, float unit) {
    return column < widths.size()
               ? widths[column]
               : static_cast<int>(static_cast<float>(kDefaultColumnUnits) * unit);
}

// The native table of a list view: rows of one height, columns built from the host. A column
// index outside the columns changes nothing and reads as width 0.
class ListViewBackend : public NativeViewBackend {
public:
    // Recreates the columns from the titles and widths (pixels), all resizable by the user. A
    // title without a width takes kDefaultColumnUnits at the control's UI unit; widths beyond
    // the titles are ignored.
    virtual void setColumns(const std::vector<std::string>& titles,
                            const std::vector<int>& widths) = 0;
    virtual void setRowHeight(int height) = 0;
    // The row count may have changed: everything is asked again; with keepRows the cells are
    // only repainted (same rows, selection and scroll position).
    virtual void reload(bool keepRows) = 0;
    virtual void hideHeader() = 0;
    virtual bool hasHeader() const = 0;
    // Pixels: the height the header row keeps, fixed when the table was made; the table is
    // never placed lower than that while it has a header.
    virtual int wantedHeaderHeight() const = 0;
    virtual void setMultipleSelection(bool multiple) = 0;

    virtual bool isRowSelected(int row) const = 0;
    // Ascending.
    virtual std::vector<int> selectedRows() const = 0;
    // The row the table's cursor is on; -1 for none.
    virtual int cursorRow() const = 0;
    // Moves the cursor to the row without touching the selection.
    virtual void setCursorRow(int row) = 0;
    virtual void selectRow(int row) = 0;
    virtual void deselectRow(int row) = 0;
    virtual void selectAll() = 0;
    virtual void deselectAll() = 0;
    virtual void scrollToRow(int row) = 0;

    virtual int columnCount() const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual void setColumnWidth(int column, int width) = 0;
    virtual void setColumnVisible(int column, bool visible) = 0;
    // Nothing shows the direction: 0 ascending, 1 descending.
    virtual void setSortIndicator(int column, std::optional<int> direction) = 0;

    // Pixels: the height of the visible area below the header.
    virtual int viewportHeight() const = 0;
    // The first row visible below the header; 0 without rows.
    virtual int topRow() const = 0;
    // A cell's rectangle in the table's coordinates.
    virtual Rect itemRect(int row, int column) const = 0;
    // Row and column at a point of the table's coordinates, each -1 for none.
    virtual std::pair<int, int> itemAt(Point point) const = 0;
    // The table's area in its window's client coordinates.
    virtual Rect viewportRect() const = 0;
    // The table's own view, whose coordinates itemRect and itemAt use; the outer view where
    // the two are one.
    virtual WidgetId__* tableId() const { return viewId(); }
    // The background behind the rows; none: the theme's.
    virtual void setBackground(std::optional<Color> color) = 0;
};

} // namespace ui
