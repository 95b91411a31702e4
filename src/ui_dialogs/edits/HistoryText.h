#pragma once

#include <string>
#include <string_view>
#include <vector>

// The stored form of a remembered history, most recent entry first: the entries joined by "|",
// escaped where that would not read back (JoinEscapedList). Any list of strings reads back
// exactly as it was written.
std::string JoinHistory(const std::vector<std::string>& entries);
std::vector<std::string> SplitHistory(std::string_view stored);
