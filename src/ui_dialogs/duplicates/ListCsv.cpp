/*
 * Turns a list's headers and cell texts into CSV in memory and then hands the whole text to one
 * file write.
 */
#include "ui_dialogs/duplicates/ListCsv.h"

#include "core/files/AtomicWrite.h"
#include "core/text/Csv.h"
#include "ui_dialogs/lists/NListView.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kSeparator = ';';

} // namespace

std::string ListToCsv(const NListView& list) {
    const int columns = list.columns();
    // One buffer serves the header and every row, each cell being overwritten; a negative column
    // count becomes 0 rather than a huge size.
    std::vector<std::string> cells(static_cast<size_t>(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c)
        cells[size_t(c)] = list.headerText(c);
    std::string text = CsvLine(cells, kSeparator);
    for (int row = 0; row < list.rows(); ++row) {
        for (int c = 0; c < columns; ++c)
            cells[size_t(c)] = list.itemText(row, c);
        text += CsvLine(cells, kSeparator);
    }
    return text;
}

bool ExportListCsv(const NListView& list, const std::string& path, std::string* reason) {
    return WriteFileAtomically(path, ListToCsv(list), reason);
}
