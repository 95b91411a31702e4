/*
 * Turns a list of strings into one string and back, choosing between a plain joined form and an
 * escaped one. The writer picks the escaped form when the plain text would read back differently.
 * The reader picks its path from the first character alone, so both sides must agree on what a
 * leading backslash means.
 */
#include "core/text/EscapedList.h"

#include "core/text/StringUtils.h"

#include <algorithm>

namespace {

constexpr char kEscape = '\\';

bool NeedsEscaping(const std::vector<std::string>& entries, char separator) {
    // Joined plainly, one empty entry would give an empty text, the same as a list with no
    // entries.
    if (entries.size() == 1 && entries.front().empty())
        return true;
    if (!entries.empty() && !entries.front().empty() && entries.front().front() == kEscape)
        return true;
    return std::any_of(entries.begin(), entries.end(), [separator](const std::string& entry) {
        return entry.find(separator) != std::string::npos;
    });
}

std::string JoinEscaped(const std::vector<std::string>& entries, char separator) {
    std::string out(1, kEscape);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += separator;
        for (char c : entries[i]) {
            // With ',' the entries "a,b" and "c" become \a\,b,c and only the bare comma splits on
            // reading.
            if (c == kEscape || c == separator)
                out += kEscape;
            out += c;
        }
    }
    return out;
}

// The text after the leading escape: every piece, empty ones too, with the escapes undone. A
// lone escape at the end stands for itself.
std::vector<std::string> SplitEscaped(std::string_view text, char separator) {
    // Starting with one piece makes a lone "\" read back as one empty entry.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator)
            out.emplace_back();
        else if (c == kEscape && i + 1 < text.size())
            out.back() += text[++i];
        else
            out.back() += c;
    }
    return out;
}

} // namespace

std::string JoinEscapedList(const std::vector<std::string>& entries, char separator) {
    if (NeedsEscaping(entries, separator))
        return JoinEscaped(entries, separator);
    return vx<char>::join(entries, std::string_view(&separator, 1));
}

std::vector<std::string> SplitEscapedList(std::string_view stored, char separator) {
    if (!stored.empty() && stored.front() == kEscape)
        return SplitEscaped(stored.substr(1), separator);
    return qv::s_to_strings(stored, separator);
}
