/*
 * Stores and prints one section's items and pairs. An item's number is simply its position in the
 * list, so adding is always at the end. The add methods do not check kMaxItems; that bound is the
 * caller's to keep.
 */
#include "core/ini/IniSection.h"

IniSection::IniSection(std::string name, std::string group)
    : m_name(std::move(name)), m_group(std::move(group)) {}

std::string IniSection::stringValue(std::string_view key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

std::string IniSection::intValue(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return {};
    return m_items[static_cast<size_t>(index)];
}

void IniSection::addInt(int index, std::string_view value) {
    // On an empty list, index 3 adds three empty items and then the value at 3; with five items,
    // index 2 pads nothing and the value lands at 5.
    if (index > 0 && m_items.size() < static_cast<size_t>(index))
        m_items.resize(static_cast<size_t>(index));
    m_items.emplace_back(value);
}

void IniSection::addItem(std::string_view value) {
    m_items.emplace_back(value);
}

void IniSection::addValue(std::string_view key, std::string_view value) {
    if (m_values.find(key) == m_values.end())
        m_values.emplace(std::string(key), std::string(value));
}

void IniSection::reserveItems(long long count) {
    // Changes capacity only, not the number of items.
    if (count > 0 && count <= kMaxItems)
        m_items.reserve(static_cast<size_t>(count));
}

std::string IniSection::printTitle() const {
    return "[" + m_name + "]\n";
}

std::string IniSection::printLine(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return {};
    // The number is left out: read back in order under a new title, such lines append, so each
    // item regains its index.
    return "=" + m_items[static_cast<size_t>(index)] + "\n";
}

std::string IniSection::printLine(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return {};
    return found->first + "=" + found->second + "\n";
}
