#pragma once

#include <string>
#include <string_view>
#include <vector>

// A list of texts kept as one text, with a separator character between the entries.
//
// Plainly the entries are joined by the separator, which reads back by splitting at every
// separator (empty pieces kept, an empty text giving no entries). That form cannot carry an entry
// holding the separator, nor a list of one empty entry, so such lists are written escaped
// instead: a leading "\", then the entries joined by the separator with each "\" written "\\"
// and each separator written "\" and the separator. A plain text starting with "\" would read as
// escaped, so a first entry starting with "\" is escaped too. Any list of strings reads back
// exactly as it was written, and a plain text whose first entry does not start with "\" reads
// as it always did.
std::string JoinEscapedList(const std::vector<std::string>& entries, char separator);
std::vector<std::string> SplitEscapedList(std::string_view stored, char separator);
