#pragma once

#include <string>

class NListView;

// The list's texts as CSV with ';' between cells: the header line, then one line per row, each
// cell followed by the separator. A cell holding the separator, a double quote or a line break
// is quoted (CsvCell), so every row stays one line. Main thread.
std::string ListToCsv(const NListView& list);

// Writes ListToCsv to the path through a temporary file renamed into place: false, with any old
// file left whole, when the file cannot be written; reason, when given, then gets the system's
// words for the step that failed.
bool ExportListCsv(const NListView& list, const std::string& path, std::string* reason = nullptr);
