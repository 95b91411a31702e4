/*
 * Keeps the table behind a list view and answers the view's model calls from it. Columns come
 * first, then rows, then one rebuilding updateContents() that makes the view read them. Sorting
 * reorders the stored rows themselves, so a row index is good only until the next sort or clear.
 */
#include "ui_dialogs/lists/NListCtrl.h"

#include "ui/painting/TextMetrics.h"

#include <cmath>

NListCtrl::NListCtrl(ui::Window& window) : NListView(window) {
    setSelectionMode(1);
}

std::string NListCtrl::headerText(int column) const {
    return m_table.columns[size_t(column)].title;
}

std::string NListCtrl::itemText(int row, int column) const {
    return m_table.rows[size_t(row)].cells[size_t(column)].text;
}

int NListCtrl::modelColumnWidth(int column) const {
    const ListCtrlColumn& c = m_table.columns[size_t(column)];
    // The measured width is rounded up so the title is not cut; a width in UI units is scaled and
    // truncated, so 75 at a scale of 1.5 gives 112.
    if (c.width == -1)
        return int(std::ceil(GetTextWidthF(scaleDPI(), ui::ApplicationFont(), c.title + "     ")));
    return int(scaleUIX() * float(c.width));
}

void NListCtrl::sortByColumn(int column, qv::SortDir dir) {
    m_table.sort(column, dir);
    updateContents(false, false);
    // The repaint keeps the selection by row number, and after the sort that number may hold
    // another record, so listeners are told at once.
    selChanged();
}

void NListCtrl::defaultSort() {
    m_table.defaultSort();
    updateContents(false, false);
    selChanged();
}

void NListCtrl::addColumn(const std::string& title, int width, bool flag) {
    m_table.addColumn({title, width, flag});
    updateContents(true, false);
}

int NListCtrl::appendRow(TableType::Row row) {
    m_table.appendRow(std::move(row));
    return rows() - 1;
}

int NListCtrl::appendItem(const std::string& text) {
    TableType::Row row(m_table.columns.size());
    row.resize(m_table.columns.size());
    // With no columns yet the row has no cells: the text is dropped, but the row is still
    // appended.
    if (!row.cells.empty())
        row.cells[0] = ListCtrlCell(text);
    return appendRow(std::move(row));
}

void NListCtrl::clearRows(bool refresh) {
    m_table.clearRows();
    if (refresh)
        updateContents(true, false);
}

void NListCtrl::setItemText(int row, int column, const std::string& text) {
    // Nothing is repainted here; the caller follows its changes with updateContents(false, false).
    m_table.rows[size_t(row)].cells[size_t(column)] = ListCtrlCell(text);
}

void NListCtrl::setItemValue(int row, int column, const Variant& value) {
    m_table.rows[size_t(row)].cells[size_t(column)].value = value;
}

void NListCtrl::setRowData(int row, const Variant& data) {
    m_table.rows[size_t(row)].data = data;
}

Variant NListCtrl::rowData(int row) const {
    return m_table.rows[size_t(row)].data;
}
