#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <optional>
#include <vector>

namespace kvtest {

// The GTK table of a list, by its id (NListView::viewportHandle), in the tests of lists on a
// display.

// The table is laid out at least that high (GTK lays it out at its next frame).
bool TableLaidOut(WidgetId__* table, float height);
// The screen point of the centre of a cell rectangle given in the table's coordinates
// (NListView::itemRect).
ui::Point TableCellOnScreen(WidgetId__* table, ui::Rect cell);
// The screen point (where XTest puts the pointer) half way down the column's header button, dx
// pixels in from its left edge (from its right edge when negative); its centre when none given.
ui::Point TableHeaderOnScreen(WidgetId__* table, int column, std::optional<int> dx = {});
// The column's header arrow: 0 ascending, 1 descending, -1 none.
int TableSortArrow(WidgetId__* table, int column);
// The pixels of the table (ARGB, a row after another) as GTK draws it at its size now.
std::vector<unsigned char> TablePicture(WidgetId__* table);
// The table marks a place where a drag would drop.
bool TableMarksDropRow(WidgetId__* table);
// The keyboard's focus is on a text entry in the table's window (a cell's editor), which is
// active: a key typed now reaches the entry.
bool TableWindowFocusesAnEntry(WidgetId__* table);

// Counts, while it lives, the presses of the mouse button that reach the column's header button,
// as GTK hands them to it, before any handler there may take them: a click that leaves nothing
// else to see is known to have arrived.
class TableHeaderPresses {
public:
    TableHeaderPresses(WidgetId__* table, int column, unsigned button);
    ~TableHeaderPresses();
    TableHeaderPresses(const TableHeaderPresses&) = delete;
    TableHeaderPresses& operator=(const TableHeaderPresses&) = delete;

    int count() const { return m_count; }

private:
    void* m_header;
    unsigned m_button;
    unsigned m_signal;
    unsigned long m_hook;
    int m_count = 0;
};

} // namespace kvtest
