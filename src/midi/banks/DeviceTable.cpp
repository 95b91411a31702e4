/*
 * Turns definitions sections into lists of values with names and groups, and keeps such a list for
 * each table of the device. parseInts does the reading for tables and for bank sets alike. A table
 * rebuilds its entries from its own name or from the definitions and then lays the user's names
 * over them by position, so loadValues has to run before loadUserFile, as sync does.
 */
#include "midi/banks/DeviceTable.h"

#include "core/files/Files.h"
#include "core/ini/IniFile.h"
#include "core/text/TextConv.h"
#include "midi/banks/UserNamesFile.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>
#include <charconv>

namespace {

// Four hexadecimal digits; a character that is no digit counts as 0.
int FourHexDigits(std::string_view text) {
    int value = 0;
    // The cast keeps characters above 0x7F from becoming a negative index.
    for (char c : text.substr(0, 4))
        value = value * 16 + qv::detail::hex_values[static_cast<unsigned char>(c)];
    return value;
}

// The value of an item's number part and the rest of the item, by the rules of the mode.
int ParseNumberPart(std::string_view item, int mode, bool hex, std::string_view& rest) {
    // The caller has made sure that the item holds a comma.
    const size_t p = item.find(',');
    if (mode == 1) {
        rest = item.substr(p + 1);
        return StringToInt(item.substr(0, p), hex, 0);
    }
    // A comma in fifth place selects the hexadecimal form whatever the "Hex" key says: "2C01,Pads"
    // gives 0x2C01, which is 11265, the same value as "88,1,Pads" read as decimal.
    if (p == 4) {
        rest = item.substr(p + 1);
        return FourHexDigits(item);
    }
    const int msb = StringToInt(item.substr(0, p), hex, 0);
    std::string_view after = item.substr(p + 1);
    const size_t q = after.find(',');
    const int lsb = StringToInt(after.substr(0, q), hex, 0);
    // With no second comma the whole text after the first one stays as the name.
    rest = q == std::string_view::npos ? after : after.substr(q + 1);
    return (msb & 0xFF) * 128 + (lsb & 0xFF);
}

} // namespace

int IniWholeNumber(std::string_view text) {
    // from_chars takes exactly an optional '-' and decimal digits; the whole text must be read.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, "12a" and an overflowing number all end here. Callers take the 0 as not given: a
    // bank keeps its size and a table's "Size" becomes 1.
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

std::string TableData::fullPathName() const {
    return group.empty() ? name : group + "|" + name;
}

qv::vector<TableData> TableData::parseInts(const IniSection* section, int mode) {
    qv::vector<TableData> entries;
    if (!section)
        return entries;
    const bool hex = IniWholeNumber(section->stringValue("Hex")) != 0;
    const auto& items = section->items();
    entries.reserve(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const std::string_view item = items[k];
        // The position counts every item, numbered or not, so a plain third item gets 2.
        int value = static_cast<int>(k);
        std::string_view rest = item;
        // A comma anywhere marks a number part, so a name that contains one needs a number before
        // it.
        if (item.find(',') != std::string_view::npos)
            value = ParseNumberPart(item, mode, hex, rest);
        // Split at the last bar, so groups can nest: "A|B|C" gives group "A|B" and name "C", which
        // fullPathName joins again.
        const size_t bar = rest.rfind('|');
        if (bar == std::string_view::npos)
            entries.emplace_back(value, rest, std::string_view{});
        else
            entries.emplace_back(value, rest.substr(bar + 1), rest.substr(0, bar));
    }
    return entries;
}

DeviceTable::DeviceTable(MidiDevice* device, std::string name)
    : MidiDeviceClient(device), m_name(std::move(name)) {
    // Settled once from the name, before sync, which depends on it.
    m_inline = m_name.empty() || m_name.find('|') != std::string::npos;
    sync();
}

void DeviceTable::loadValues() {
    clear();
    if (m_inline) {
        int value = 0;
        // The pieces count up from 0: "Off|On" gives 0 for "Off" and 1 for "On".
        for (const std::string& piece : vx<char>::split(m_name, '|'))
            emplace_back(value++, piece, std::string_view{});
        return;
    }
    const IniSection* section = device() ? device()->ini().section(m_name) : nullptr;
    if (!section)
        return;
    // The size doubles as the parse mode: 1 reads a single number, a larger size the two-part or
    // four-digit form.
    m_size = std::max(1, IniWholeNumber(section->stringValue("Size")));
    qv::vector<TableData> entries = TableData::parseInts(section, m_size);
    swap(entries);
}

std::string DeviceTable::userFile() const {
    // The empty path makes reading give no names, storing give false and deleting skip the file.
    return m_inline || !device() ? std::string() : device()->getUserTableFile(m_name);
}

void DeviceTable::loadUserFile() {
    const qv::vector<std::string> names = ReadUserNames(userFile(), m_name);
    for (size_t i = 0; i < names.size() && i < size(); ++i)
        if (!names[i].empty())
            (*this)[i].name = names[i];
}

bool DeviceTable::storeUserData() const {
    qv::vector<std::string> names;
    names.reserve(size());
    // Values are not written, so the file fits only as long as the definitions keep their item
    // order.
    for (const TableData& entry : *this)
        names.push_back(entry.name);
    return WriteUserNames(userFile(), m_name, names);
}

void DeviceTable::deleteUserData() {
    if (const std::string path = userFile(); !path.empty())
        DeleteFile(path);
    sync();
}

void DeviceTable::sync() {
    loadValues();
    if (!m_inline)
        loadUserFile();
}

int DeviceTable::indexOf(std::string_view name) const {
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const TableData* DeviceTable::findValue(int value) const {
    // The pointer goes to an entry of this table and ends with the next loadValues, which rebuilds
    // them all.
    for (const TableData& entry : *this)
        if (entry.value == value)
            return &entry;
    return nullptr;
}
