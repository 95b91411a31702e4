#pragma once

#include "core/text/StringHash.h"
#include "core/text/StringUtils.h"

#include <string>
#include <string_view>
#include <unordered_map>

// One section of an INI text: its name, the group line in force when it was opened, numbered
// items in list order (an item number is its index from 0) and key and value pairs. Lookups of
// absent keys or items give empty texts.
class IniSection {
public:
    // No section holds more items than this: a numbered line beyond it, or an include that
    // would pass it, is refused by the reader.
    static constexpr int kMaxItems = 65536;

    IniSection(std::string name, std::string group);
    IniSection(const IniSection&) = default;
    IniSection& operator=(const IniSection&) = default;

    const std::string& name() const { return m_name; }
    const std::string& group() const { return m_group; }
    const qv::vector<std::string>& items() const { return m_items; }
    // The key and value pairs, in no particular order.
    const std::unordered_map<std::string, std::string, qv::string_view_hash, qv::equal_to>&
    values() const {
        return m_values;
    }

    // The value of the key; empty when absent.
    std::string stringValue(std::string_view key) const;
    // The item at the index (its text, not a number); empty outside the list.
    std::string intValue(int index) const;
    // Pads the list with empty items up to index when it holds fewer, then appends the value:
    // it lands at index only when the list held at most that many items. The caller bounds
    // index (the reader refuses numbers above kMaxItems).
    void addInt(int index, std::string_view value);
    // Appends the value as the next item.
    void addItem(std::string_view value);
    // Stores the pair unless the key is present: the first value of a key stays.
    void addValue(std::string_view key, std::string_view value);
    // Makes room for count items; a negative or oversized count changes nothing.
    void reserveItems(long long count);

    // "[name]\n".
    std::string printTitle() const;
    // "=item\n"; empty outside the list.
    std::string printLine(int index) const;
    // "key=value\n"; empty when the key is absent.
    std::string printLine(std::string_view key) const;

private:
    std::unordered_map<std::string, std::string, qv::string_view_hash, qv::equal_to> m_values;
    qv::vector<std::string> m_items;
    std::string m_name;
    std::string m_group;
};
