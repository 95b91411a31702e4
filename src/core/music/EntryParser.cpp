/*
 * Translates a braced pattern into one regular expression during construction and applies it to
 * each text later. Field names and capture groups are added together, so a field's position in
 * m_fields is also the index parseEntries passes to match.
 */
#include "core/music/EntryParser.h"

#include <algorithm>
#include <string_view>

EntryParser::EntryParser(std::string_view pattern) {
    // Escaping a plain parenthesis keeps it from opening a capture group, which would shift the
    // indices of the fields after it.
    constexpr std::string_view kEscaped = ".+^$()[]";
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const std::size_t close = c == '{' ? pattern.find('}', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            // "{a} - {b}" becomes "(.*) - (.*)" with the fields a and b.
            m_fields.emplace_back(pattern.substr(i + 1, close - i - 1));
            m_expression += "(.*)";
            i = close;
            continue;
        }
        // A brace that opens no field is plain text, never a repeat count.
        if (kEscaped.find(c) != std::string_view::npos || c == '{')
            m_expression += '\\';
        m_expression += c;
    }
    m_regex = std::make_unique<Regex>(m_expression);
}

EntryParser::~EntryParser() = default;

std::vector<std::string>
EntryParser::parseEntries(const std::vector<std::vector<std::string>>& entries,
                          std::string_view text) const {
    std::vector<std::string> results(entries.size());
    RegexSearch search;
    if (!search.search(text, *m_regex))
        return results;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        for (std::size_t f = 0; f < m_fields.size(); ++f) {
            const auto& accepted = entries[e];
            if (std::find(accepted.begin(), accepted.end(), m_fields[f]) == accepted.end())
                continue;
            std::string capture = search.match(static_cast<int>(f));
            // An empty capture must not erase the text an earlier accepted field has already
            // supplied.
            if (!capture.empty())
                results[e] = std::move(capture);
        }
    }
    return results;
}
