#pragma once

#include "support/ui/FakeNativeViews.h"
#include "ui/platform/ListViewBackend.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

// The native table of a list under the fake platform: it keeps its columns, selection, cursor
// and scroll position, reports every change of the selection to its host as a table would,
// and lets a test set what only a real table knows (the top row, the visible height).
class FakeListView final : public FakeView<ui::ListViewBackend> {
public:
    struct Column {
        std::string title;
        int width = 0;
        bool visible = true;
        std::optional<int> indicator;
    };

    FakeListView(ui::NWidget& control, ui::ListViewHost& listHost, FakeWindowBackend& window)
        : FakeView(control, window), host(listHost) {}

    void setColumns(const std::vector<std::string>& titles,
                    const std::vector<int>& widths) override;
    void setRowHeight(int height) override { rowHeight = height; }
    void reload(bool keepRows) override;
    void hideHeader() override { header = false; }
    bool hasHeader() const override { return header; }
    int wantedHeaderHeight() const override { return headerHeight; }
    void setMultipleSelection(bool m) override { multiple = m; }
    bool isRowSelected(int row) const override { return selected.count(row) != 0; }
    std::vector<int> selectedRows() const override { return {selected.begin(), selected.end()}; }
    int cursorRow() const override { return cursor; }
    void setCursorRow(int row) override { cursor = row; }
    void selectRow(int row) override;
    void deselectRow(int row) override;
    void selectAll() override;
    void deselectAll() override;
    void scrollToRow(int row) override { scrolledTo.push_back(row); }
    int columnCount() const override { return int(columnList.size()); }
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int width) override;
    void setColumnVisible(int column, bool visible) override;
    void setSortIndicator(int column, std::optional<int> direction) override;
    int viewportHeight() const override { return viewport; }
    int topRow() const override { return top; }
    ui::Rect itemRect(int row, int column) const override;
    std::pair<int, int> itemAt(ui::Point point) const override;
    ui::Rect viewportRect() const override { return state.frame; }
    void setBackground(std::optional<Color> color) override { background = color; }

    // The user clicks a row (selecting only it, as a table does), then releases.
    void click(int row, int column);
    // Null for an index outside the columns.
    Column* columnAt(int column);

    ui::ListViewHost& host;
    std::vector<Column> columnList;
    int rowHeight = 0;
    bool header = true;
    int headerHeight = 24;
    bool multiple = false;
    std::set<int> selected;
    int cursor = -1;
    std::vector<int> scrolledTo;
    int viewport = 200;
    int top = 0;
    // The rows the table shows: the count it took at its last rebuild, as a real table keeps it.
    int shownRows = 0;
    int rebuilds = 0;
    int repaints = 0;
    int widthChanges = 0;
    std::optional<Color> background;
};

} // namespace kvtest
