/*
 * Tests "category:name" entries against a filter by plain substring search, folding and splitting
 * a private copy of each entry on the way.
 */
#include "library/edit/SearchFilter.h"

#include <algorithm>

namespace search {

void FoldAscii(std::string& text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
        return;
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

void parse_filters(const std::string& text, std::string& category, std::string& name) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        category.clear();
        name = text;
        return;
    }
    category = text.substr(0, colon);
    name = text.substr(colon + 1);
}

bool match(std::string entry, const std::string& category, const std::string& name) {
    FoldAscii(entry);
    std::string entryCategory, entryName;
    parse_filters(entry, entryCategory, entryName);
    // With the filter ":pad" the category part is empty and passes, so only the name is searched:
    // "Live:Grand Pad" folds to "live:grand pad" and matches.
    if (!category.empty() && entryCategory.find(category) == std::string::npos)
        return false;
    return name.empty() || entryName.find(name) != std::string::npos;
}

} // namespace search
