/*
 * Sorts the list on header clicks and sizes its columns. A click updates the sort column, its
 * direction and m_sorted, which the cell painting also reads, then reorders the rows and refreshes
 * the list. resizeColumns hands out widths in the Auto and Fixed modes, while User mode keeps them
 * in the profile under m_sizingKey, so that key must be set before sizes are stored or restored.
 * Width changes go through setColumnWidth, which hides, measures or sets a column.
 */
#include "core/app/CoreApp.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"
#include "ui/painting/UiUnits.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/InlineEdit.h"
#include "ui_dialogs/lists/NListView.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSizesSection = "NListView";

} // namespace

void NListView::onColumnClicked(int column) {
    if (!enableSort(column))
        return;
    if (column != m_sortColumn) {
        // The old column's arrow has to go before m_sortColumn is overwritten, since nothing later
        // remembers which column carried it.
        setSortIndicator(m_sortColumn, std::nullopt);
        m_sortColumn = column;
        m_sortDir = qv::Ascending;
        m_sorted = true;
    } else if (!enableDefaultSort()) {
        // Without a default order to return to, clicks on one column alternate: unsorted gives
        // ascending, then descending, then ascending again.
        m_sortDir = m_sorted && m_sortDir == qv::Ascending ? qv::Descending : qv::Ascending;
        m_sorted = true;
    } else if (!m_sorted) {
        m_sortDir = qv::Ascending;
        m_sorted = true;
    } else if (m_sortDir == qv::Ascending) {
        m_sortDir = qv::Descending;
    } else {
        // The third click on a column ends the cycle: m_sorted turns false and defaultSort puts
        // the rows back.
        m_sortDir = qv::Ascending;
        m_sorted = false;
    }
    if (enableSortIndicator())
        setSortIndicator(m_sortColumn,
                         m_sorted ? std::optional<qv::SortDir>(m_sortDir) : std::nullopt);
    if (m_sorted)
        sortByColumn(m_sortColumn, m_sortDir);
    else
        defaultSort();
    updateContents(false, false);
    selChanged();
}

void NListView::setColumnSizingUser(const std::string& key) {
    m_sizingMode = User;
    m_sizingKey = key;
}

void NListView::resizeColumns(int width) {
    endEdit();
    int available = width - Mac_ScrollerWidth();
    if (available <= 0)
        return;
    if (m_sizingMode == Auto) {
        for (int c = 0; c < columns(); ++c)
            setColumnWidth(c, -1);
        return;
    }
    if (m_sizingMode != Fixed)
        return;
    int visible = 0, fill = -1, lastVisible = -1;
    for (int c = 0; c < columns(); ++c) {
        if (headerText(c).empty()) {
            setColumnWidth(c, 0);
            continue;
        }
        ++visible;
        lastVisible = c;
        const int wanted = modelColumnWidth(c);
        // A wanted width of 0 marks the column that takes what is left: with 385 available, one
        // column of 100 and a spacing of 3, it gets 282. If several ask for 0, the last one wins.
        if (wanted == 0) {
            fill = c;
            continue;
        }
        setColumnWidth(c, wanted);
        available -= wanted + cellSpacing();
    }
    if (visible == 1)
        setColumnWidth(lastVisible, width - Mac_ScrollerWidth());
    else if (fill != -1 && available >= 0)
        setColumnWidth(fill, available);
}

void NListView::storeColumnSizes() {
    if (m_sizingMode != User || m_sizingKey.empty() || columnCount() == 0)
        return;
    std::string text;
    for (int c = 0; c < columnCount(); ++c) {
        if (c > 0)
            text += ',';
        // Sizes are stored without the display scale and cut to whole numbers: 150 at a scale of
        // 1.5 is written as 100, which restoreColumnSizes turns back into 150.
        text += std::to_string(int(float(columnWidth(c)) / scaleUIX()));
    }
    CoreApp::instance()->writeProfileString(kSizesSection, m_sizingKey, text);
}

void NListView::restoreColumnSizes() {
    if (m_sizingMode != User || m_sizingKey.empty() || columns() == 0)
        return;
    const std::string stored =
        CoreApp::instance()->readProfileString(kSizesSection, m_sizingKey, "");
    if (stored.empty())
        return;
    const qv::vector<std::string> pieces = vx<char>::split(stored, ',');
    // Entries past the last column name columns that do not exist: they are ignored.
    const int count = std::min(int(pieces.size()), columnCount());
    for (int j = 0; j < count; ++j) {
        const int v = StringToInt(pieces[size_t(j)], false, -1);
        if (v != -1)
            setColumnWidth(j, int(scaleUIX() * float(v)));
    }
}

int NListView::fitWidth(int column) const {
    const ui::Font font = ui::ApplicationFont();
    int w = GetTextWidth(1.0f, font, headerText(column));
    const int top = topRow();
    // Measuring stops just past the visible rows, so the cost does not grow with the list, but the
    // result depends on the scroll position.
    const int last = std::min(rows(), top + visibleRows() + 1);
    for (int row = top; row < last; ++row)
        w = std::max(w, GetTextWidth(1.0f, font, itemText(row, column)));
    return w + int(36 * scaleUIX());
}

void NListView::setColumnWidth(int column, int width) {
    if (columnCount() == 0 || column < 0 || column >= columnCount())
        return;
    if (headerText(column).empty())
        width = 0;
    // Visibility is settled while the width may still be -1, which counts as shown. A width of 0
    // hides the column and leaves the table's own width alone.
    m_table->setColumnVisible(column, width != 0);
    if (width == -1)
        width = fitWidth(column);
    if (width != 0)
        m_table->setColumnWidth(column, width);
}
