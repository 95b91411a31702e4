#pragma once

#include "core/text/Regex.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads named fields out of a text by a pattern such as "{artist} - {title} ({year})": each
// braced field matches any text, the characters . + ^ $ ( ) [ ] stand for themselves, other
// characters keep their pattern meaning. A text that does not match gives empty fields.
class EntryParser {
public:
    explicit EntryParser(std::string_view pattern);
    ~EntryParser();
    EntryParser(const EntryParser&) = delete;
    EntryParser& operator=(const EntryParser&) = delete;

    // One text per entry, where an entry lists the field names it accepts: the capture of the
    // last field of the pattern that the entry accepts and that is not empty, else empty.
    std::vector<std::string> parseEntries(const std::vector<std::vector<std::string>>& entries,
                                          std::string_view text) const;
    // The field names in pattern order.
    const std::vector<std::string>& fields() const { return m_fields; }
    // The pattern the braced text was turned into.
    const std::string& expression() const { return m_expression; }

private:
    std::vector<std::string> m_fields;
    std::string m_expression;
    std::unique_ptr<Regex> m_regex;
};
