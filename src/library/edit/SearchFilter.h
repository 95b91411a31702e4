#pragma once

#include <string>

// The text logic of the search dialog's filter line: entries and filters read "category:name";
// a filter restricts the category, the name or both to entries that contain its parts. There
// are no wildcards: every byte of the filter must occur as it stands.
namespace search {

// Lower-cases 'A'-'Z' in place, unless the text holds any byte of 0x80 or above (non-ASCII
// text stays as it is).
void FoldAscii(std::string& text);

// Splits at the first ':' into the category and the name (later ':' stay in the name); a text
// without one is all name, with an empty category.
void parse_filters(const std::string& text, std::string& category, std::string& name);

// True when the entry, folded and split, contains the category filter in its category and the
// name filter in its name; an empty filter part passes. The filters are taken as given: the
// caller folds the filter text before splitting it.
bool match(std::string entry, const std::string& category, const std::string& name);

} // namespace search
