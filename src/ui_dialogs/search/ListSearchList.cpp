/*
 * Fills the result list with copies of rows from a source list that it only reads. The constructor
 * fixes the shown columns and their widths; loadFiltered then tests each source row with passes
 * and appends what copyRow makes of it. The source is kept as a plain pointer, so it must still
 * exist at every refill.
 */
#include "ui_dialogs/search/ListSearchDlg.h"

#include <numeric>

ListSearchDlg::ListCtrl::ListCtrl(ui::Window& window, NListView* source,
                                  const qv::vector<int>* columns, int requiredColumn)
    : NListCtrl(window), m_source(source), m_requiredColumn(requiredColumn) {
    setSelectionMode(1);
    if (columns != nullptr) {
        m_shownColumns = *columns;
    } else {
        m_shownColumns.resize(size_t(source->columns()));
        std::iota(m_shownColumns.begin(), m_shownColumns.end(), 0);
    }
    // The source's widths are pixels at its scale; the columns here are in UI units. The last
    // listed column fills the list.
    const float unit = source->scaleUIX() > 0 ? source->scaleUIX() : 1.0f;
    const size_t last = m_shownColumns.size() - 1;
    for (size_t i = 0; i < m_shownColumns.size(); ++i) {
        const int c = m_shownColumns[i];
        // A source column of 150 pixels at scale 1.5 becomes 100 units; width 0 marks the filling
        // column.
        const int width = i == last ? 0 : int(float(source->modelColumnWidth(c)) / unit);
        addColumn(source->headerText(c), width, false);
    }
}

void ListSearchDlg::ListCtrl::loadFiltered(const std::string& filter) {
    setUpdatesEnabled(false);
    clearRows(false);
    setHilight(filter, m_searchColumn);
    const int n = m_source->rows();
    for (int i = 0; i < n; ++i)
        if (passes(i, filter))
            appendRow(copyRow(i));
    setUpdatesEnabled(true);
    updateContents(true, true);
}

bool ListSearchDlg::ListCtrl::passes(int row, const std::string& filter) const {
    // Tested before the filter, so a row without text in the required column stays out even when
    // the filter is empty.
    if (m_requiredColumn != -1 && m_source->itemText(row, m_requiredColumn).empty())
        return false;
    return filter.empty() || qv::l_ifind(m_source->itemText(row, m_searchColumn), filter) != -1;
}

NListCtrl::TableType::Row ListSearchDlg::ListCtrl::copyRow(int row) const {
    TableType::Row copy(m_shownColumns.size());
    for (int c : m_shownColumns) {
        ListCtrlCell cell(m_source->itemText(row, c));
        cell.value = m_source->itemValue(row, c);
        copy.cells.push_back(std::move(cell));
    }
    // The source index travels with the row through sorting, and selectedIndex reads it back as an
    // int.
    copy.data = row;
    copy.order = 0;
    return copy;
}
