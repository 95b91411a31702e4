#pragma once

#include "core/ini/IniSection.h"
#include "core/text/StringHash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// INI texts of the instrument-definition kind read into sections by exact name; several texts
// may be read into one file, and a later section replaces an earlier one of the same name.
// Malformed lines are read by the dialect's rules. Lines that would harm the program are
// skipped and described in problems(): a line longer than kMaxLineLength, an item number above
// IniSection::kMaxItems, an "_include" of the section itself or one that would pass that count,
// and any line that would take one text past kMaxItemsPerText items in all.
class IniFile {
public:
    static constexpr size_t kMaxLineLength = 65536;
    static constexpr size_t kMaxItemsPerText = size_t{1} << 20;

    // Reads the text; false only for an empty text.
    bool addString(std::string_view text);
    // Reads the whole file; false when it cannot be read or is empty.
    bool addFile(const std::string& path);

    // The names of the sections whose group is exactly the given one, in the map's order.
    qv::vector<std::string> getSectionNames(std::string_view group) const;
    // The section of that name, or null.
    const IniSection* section(std::string_view name) const;

    // One line per skipped input line, "line N: reason", for every text read so far.
    const qv::vector<std::string>& problems() const { return m_problems; }

    std::unordered_map<std::string, std::unique_ptr<IniSection>, qv::string_view_hash, qv::equal_to>
        m_sections;

private:
    class Reader;
    qv::vector<std::string> m_problems;
};
