#pragma once

#include "ui/platform/ListViewBackend.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

// The column widths of the table, in order.
inline std::vector<int> ColumnWidths(const ui::ListViewBackend& table) {
    std::vector<int> widths;
    for (int c = 0; c < table.columnCount(); ++c)
        widths.push_back(table.columnWidth(c));
    return widths;
}

// What every native table does with a width list that does not match its titles and with column
// indexes outside its columns: a title without a width takes the default width (pixels), extra
// widths are ignored, and an index outside the columns changes nothing and reads as width 0.
inline void ExpectColumnBoundsKept(ui::ListViewBackend& table, int defaultWidth) {
    struct Case {
        const char* what;
        std::vector<std::string> titles;
        std::vector<int> widths;
        std::vector<int> shown;
    };
    const int d = defaultWidth;
    const Case cases[] = {
        {"a width for each title", {"A", "B"}, {50, 70}, {50, 70}},
        {"a short width list", {"A", "B", "C"}, {50}, {50, d, d}},
        {"no widths at all", {"A", "B"}, {}, {d, d}},
        {"more widths than titles", {"A"}, {50, 70}, {50}},
        {"no titles", {}, {50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.setColumns(c.titles, c.widths);
        EXPECT_EQ(ColumnWidths(table), c.shown);
    }

    table.setColumns({"A", "B"}, {50, 70});
    for (int column : {-1, 2, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(column);
        table.setColumnWidth(column, 99);
        table.setColumnVisible(column, false);
        table.setSortIndicator(column, 1);
        table.setSortIndicator(column, std::nullopt);
        EXPECT_EQ(table.columnWidth(column), 0);
        EXPECT_EQ(ColumnWidths(table), (std::vector<int>{50, 70}));
    }
}

} // namespace kvtest
