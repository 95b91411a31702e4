#pragma once

#include "ui_dialogs/lists/ListCtrlTypes.h"
#include "ui_dialogs/lists/NListView.h"
#include "ui_dialogs/lists/Table.h"

#include <string>
#include <vector>

// The list view that owns its data: titled columns and rows of cells, sorted by any column
// with a header click (ascending, descending, then the order the rows were delivered in). One
// row is selected at a time. The table operations check no indexes. Main thread only.
class NListCtrl : public NListView {
public:
    using TableType = Table<ListCtrlColumn, ListCtrlCell>;

    explicit NListCtrl(ui::Window& window);

    int rows() const override { return int(m_table.rows.size()); }
    int columns() const override { return int(m_table.columns.size()); }
    std::string headerText(int column) const override;
    std::string itemText(int row, int column) const override;
    int modelColumnWidth(int column) const override;
    void sortByColumn(int column, qv::SortDir dir) override;
    bool enableSort(int) const override { return true; }
    bool enableSortIndicator() const override { return true; }
    void defaultSort() override;
    void prepareDefaultSort() override { m_table.prepareDefaultSort(); }
    bool enableDefaultSort() const override { return true; }

    // width in UI units, -1: as wide as the title and five spaces; the view is rebuilt.
    void addColumn(const std::string& title, int width, bool flag);
    // The fill adds rows without refreshing the view; one updateContents(true, ...) follows.
    int appendRow(TableType::Row row);
    // A row with one cell per current column: the text in the first, the others empty.
    int appendItem(const std::string& text);
    void clearRows(bool refresh);
    // A new cell of the text: the typed value and the folded text are dropped.
    void setItemText(int row, int column, const std::string& text);
    // The typed value only; the text stays.
    void setItemValue(int row, int column, const Variant& value);
    void setRowData(int row, const Variant& data);
    Variant rowData(int row) const;

    const TableType& tableData() const { return m_table; }

private:
    TableType m_table;
};

// A one-column list over a vector of strings, headed "Items", filling the view's width.
class StringListView : public NListView {
public:
    using NListView::NListView;

    int rows() const override { return int(items.size()); }
    int columns() const override { return 1; }
    std::string headerText(int) const override { return "Items"; }
    std::string itemText(int row, int) const override { return items[size_t(row)]; }
    int modelColumnWidth(int) const override { return 0; }

    std::vector<std::string> items;
};
