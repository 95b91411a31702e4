#include "ui_dialogs/edits/HistoryText.h"

#include "core/text/StringUtils.h"

#include <algorithm>

namespace {

constexpr char kSeparator = '|';
constexpr char kEscape = '\\';

bool NeedsEscaping(const std::vector<std::string>& entries) {
    if (entries.size() == 1 && entries.front().empty())
        return true;
    if (!entries.empty() && !entries.front().empty() && entries.front().front() == kEscape)
        return true;
    return std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
        return entry.find(kSeparator) != std::string::npos;
    });
}

std::string JoinEscaped(const std::vector<std::string>& entries) {
    std::string out(1, kEscape);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += kSeparator;
        for (char c : entries[i]) {
            if (c == kEscape || c == kSeparator)
                out += kEscape;
            out += c;
        }
    }
    return out;
}

// The text after the leading escape: every piece, empty ones too, with the escapes undone. A
// lone escape at the end stands for itself.
std::vector<std::string> SplitEscaped(std::string_view text) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kSeparator)
            out.emplace_back();
        else if (c == kEscape && i + 1 < text.size())
            out.back() += text[++i];
        else
            out.back() += c;
    }
    return out;
}

} // namespace

std::string JoinHistory(const std::vector<std::string>& entries) {
    if (NeedsEscaping(entries))
        return JoinEscaped(entries);
    return vx<char>::join(entries, std::string_view(&kSeparator, 1));
}

std::vector<std::string> SplitHistory(std::string_view stored) {
    if (!stored.empty() && stored.front() == kEscape)
        return SplitEscaped(stored.substr(1));
    return qv::s_to_strings(stored, kSeparator);
}
