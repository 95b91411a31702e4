/*
 * Plays a native table in memory: the control changes columns and selection through the backend
 * calls, and the host hears of selection changes and clicks as it would from real user input. Row
 * counts come from the host, while geometry is computed from the stored row height and column
 * widths, with no scroll offset. The factory for these views is here too.
 */
#include "support/ui/FakeListView.h"

#include "support/ui/FakePlatform.h"
#include "ui/widgets/NWidget.h"

namespace kvtest {

void FakeListView::setColumns(const std::vector<std::string>& titles,
                              const std::vector<int>& widths) {
    columnList.clear();
    for (size_t i = 0; i < titles.size(); ++i)
        columnList.push_back({titles[i], ui::ColumnWidthOf(widths, i, state.control.scaleUIX()),
                              true, std::nullopt});
}

void FakeListView::reload(bool keepRows) {
    // Keeping rows counts only as a repaint: the row count, selection and cursor stay as they
    // were, even if the host's count has changed.
    if (keepRows) {
        ++repaints;
        return;
    }
    ++rebuilds;
    const int n = host.rows();
    shownRows = n;
    // Rows are only removed here, so comparing sizes is enough to tell whether the selection
    // changed. Shrinking from 5 rows to 3 with 1 and 4 selected leaves 1 and reports once.
    const size_t before = selected.size();
    std::erase_if(selected, [n](int row) { return row >= n; });
    if (cursor >= n)
        cursor = -1;
    if (selected.size() != before)
        host.nativeSelectionChanged();
}

void FakeListView::selectRow(int row) {
    if (!multiple)
        selected.clear();
    selected.insert(row);
    cursor = row;
    host.nativeSelectionChanged();
}

void FakeListView::deselectRow(int row) {
    if (selected.erase(row) != 0)
        host.nativeSelectionChanged();
}

void FakeListView::selectAll() {
    if (!multiple)
        return;
    for (int row = 0; row < host.rows(); ++row)
        selected.insert(row);
    host.nativeSelectionChanged();
}

void FakeListView::deselectAll() {
    if (selected.empty())
        return;
    selected.clear();
    host.nativeSelectionChanged();
}

FakeListView::Column* FakeListView::columnAt(int column) {
    return column >= 0 && column < columnCount() ? &columnList[size_t(column)] : nullptr;
}

int FakeListView::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? columnList[size_t(column)].width : 0;
}

void FakeListView::setColumnWidth(int column, int width) {
    if (Column* c = columnAt(column)) {
        c->width = width;
        ++widthChanges;
    }
}

void FakeListView::setColumnVisible(int column, bool visible) {
    if (Column* c = columnAt(column))
        c->visible = visible;
}

void FakeListView::setSortIndicator(int column, std::optional<int> direction) {
    if (Column* c = columnAt(column))
        c->indicator = direction;
}

ui::Rect FakeListView::itemRect(int row, int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    // Hidden columns add no width, so the columns after them move left.
    float x = 0;
    for (int c = 0; c < column; ++c)
        x += columnList[size_t(c)].visible ? float(columnList[size_t(c)].width) : 0.0f;
    return {x, float(row * rowHeight), float(columnList[size_t(column)].width), float(rowHeight)};
}

std::pair<int, int> FakeListView::itemAt(ui::Point point) const {
    // With rows 20 high, y 45 gives row 2. A zero row height gives no row instead of dividing by
    // zero.
    const int row = rowHeight > 0 ? int(point.y) / rowHeight : -1;
    int column = -1;
    float x = 0;
    for (size_t c = 0; c < columnList.size(); ++c) {
        const float w = columnList[c].visible ? float(columnList[c].width) : 0.0f;
        // The right edge belongs to the next column: with widths 100 and 50, x 100 hits column 1.
        // A hidden column has zero width and is never hit.
        if (point.x >= x && point.x < x + w)
            column = int(c);
        x += w;
    }
    return {row >= 0 && row < host.rows() ? row : -1, column};
}

void FakeListView::click(int row, int column) {
    // Cleared directly, not through deselectAll(), so the host gets one selection change, from
    // selectRow(), and then the click.
    selected.clear();
    selectRow(row);
    host.nativeClicked(row, column);
}

std::unique_ptr<ui::ListViewBackend> FakePlatform::createListView(ui::NWidget& control,
                                                                  ui::ListViewHost& host) {
    return std::make_unique<FakeListView>(control, host, backend(*control.parent()));
}

} // namespace kvtest
