/*
 * Builds the text of a file filter from a title and extensions, takes the patterns back out of
 * such a text, and tests names against patterns. FileNameMatchesPatterns works on what ParseFilter
 * returns with keepPatterns set; without it the "*." that the matching relies on is gone.
 */
#include "core/files/Files.h"

#include "core/text/Format.h"
#include "core/text/Regex.h"

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only the last "*" is ever retried, so no recursion is needed. For "a.b.c" and "*.c" the first
// dot matches, "b" then fails against "c", the "*" grows to "a.b" and the rest fits.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0;
    // Where the last "*" stood and the name's byte it was last tried to end before: a failed
    // match lets that "*" take one byte more.
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, and a "*" left over can stand for nothing: "a" fits "a**" but not "a?".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::string BuildFilter(std::string_view title, const qv::vector<std::string>& extensions) {
    qv::vector<std::string> patterns;
    patterns.reserve(extensions.size());
    for (const std::string& extension : extensions)
        patterns.push_back("*." + extension);
    return qv::sprintf("%s (%s)", title, vx<char>::join(patterns, ";"));
}

qv::vector<std::string> ParseFilter(std::string_view filter, bool keepPatterns) {
    static const Regex list(R"(^.*\(([a-zA-Z0-9_.*? +;#\-\[\]@\{\}/!<>\$%&=^~:\|]*)\)$)");
    RegexSearch search;
    if (!search.search(filter, list))
        return {};
    qv::vector<std::string> items = vx<char>::split(search.match(0), ';');
    if (!keepPatterns) {
        // "*.*" becomes "*", while "read*.txt" stays as it is.
        for (std::string& item : items)
            if (item.rfind("*.", 0) == 0)
                item.erase(0, 2);
    }
    return items;
}

bool FileNameMatchesPatterns(std::string_view name, const qv::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns)
        if (MatchesPattern(name, pattern))
            return true;
    return false;
}
