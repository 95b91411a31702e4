/*
 * Writes table cells as CSV text, quoting a cell only when it holds the separator, a quote or a
 * line break.
 */
#include "core/text/Csv.h"

std::string CsvCell(std::string_view text, char separator) {
    const bool quoted = text.find_first_of(std::string{separator, '"', '\n', '\r'}) != text.npos;
    if (!quoted)
        return std::string(text);
    std::string cell = "\"";
    for (char c : text) {
        // Quotes inside are doubled: a"b becomes "a""b".
        if (c == '"')
            cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

std::string CsvLine(const std::vector<std::string>& cells, char separator) {
    std::string line;
    for (const std::string& text : cells) {
        line += CsvCell(text, separator);
        // The last cell gets a separator too: "a" and "b" give "a;b;" with ';'.
        line += separator;
    }
    line += '\n';
    return line;
}
