#pragma once

#include "core/text/StringUtils.h"
#include "midi/messages/MidiClient.h"

#include <string>
#include <string_view>

class IniSection;

// The number of a definition key such as "Total", "Hex" or "Size": an optional '-' and decimal
// digits only; anything else, or a number outside int, counts as 0.
int IniWholeNumber(std::string_view text);

// One entry of a value table: its value, its text and the group it is listed under.
struct TableData {
    TableData(int value_, std::string_view name_, std::string_view group_)
        : value(value_), name(name_), group(group_) {}

    // "group|name", or the name alone when there is no group.
    std::string fullPathName() const;

    // One entry per item of the section, in item order. Mode 1 reads a number part "v," as the
    // value; other modes read "MSB,LSB," or four hexadecimal digits "hhhh," as MSB * 128 + LSB.
    // Items without a number part take their position. A null section gives no entries.
    static qv::vector<TableData> parseInts(const IniSection* section, int mode);

    int value;
    std::string name;
    std::string group;
};

// A named value table of the device: the entries of the definitions section of that name (or,
// for a name holding '|', the name's own pieces), with the user's entry names from the user
// table file laid over them by position. Missing sections and files leave the table empty or
// unchanged; nothing is reported.
class DeviceTable : public qv::vector<TableData>, public MidiDeviceClient {
public:
    DeviceTable(MidiDevice* device, std::string name);
    ~DeviceTable() override = default;

    const std::string& name() const { return m_name; }
    // The byte size of the values, at least 1.
    int valueSize() const { return m_size; }
    bool isInline() const { return m_inline; }

    // Rebuilds the entries from the inline name or the device's definitions.
    void loadValues();
    // Lays the non-empty names of the user table file over the entries by position.
    void loadUserFile();
    // Writes every entry's name to the user table file; false (and the old file whole) when it
    // cannot be written, or for a table without a user file.
    bool storeUserData() const;
    // Deletes the user table file and reads the table again.
    void deleteUserData();
    void sync();
    // The position of the first entry with exactly that name; -1 when none.
    int indexOf(std::string_view name) const;
    // The first entry with that value, or null.
    const TableData* findValue(int value) const;

private:
    std::string userFile() const;

    std::string m_name;
    int m_size = 1;
    bool m_inline = false;
};
