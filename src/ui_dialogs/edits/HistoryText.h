#pragma once

#include <string>
#include <string_view>
#include <vector>

// The stored form of a remembered history, most recent entry first.
//
// Plainly the entries are joined by "|", which reads back by splitting at every "|" (empty
// pieces kept, an empty text giving no entries). That form cannot carry an entry holding "|",
// nor a list of one empty entry, so such lists are written escaped instead: a leading "\",
// then the entries joined by "|" with each "\" written "\\" and each "|" written "\|". A plain
// text starting with "\" would read as escaped, so a first entry starting with "\" is escaped
// too. Any list of strings reads back exactly as it was written.
std::string JoinHistory(const std::vector<std::string>& entries);
std::vector<std::string> SplitHistory(std::string_view stored);
