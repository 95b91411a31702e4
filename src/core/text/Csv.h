#pragma once

#include <string>
#include <string_view>
#include <vector>

// A cell as it is written in a CSV file: a text holding the separator, a double quote or a
// line break is enclosed in double quotes with its own double quotes doubled, so that every
// row stays one line for a reader and no cell splits into two.
std::string CsvCell(std::string_view text, char separator);

// One line of a CSV file: each cell followed by the separator (so the line ends with one),
// then "\n".
std::string CsvLine(const std::vector<std::string>& cells, char separator);
