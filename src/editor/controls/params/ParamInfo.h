#pragma once

#include "midi/messages/MidiParam.h"

#include <cstdint>
#include <string>

class BulkDump;
class DeviceTable;
class MidiDevice;
class Sysex;

// One device parameter of a panel item: where it lies (the MidiParam part), its range, how its
// value is shown and typed, its item table and its bit field. Three domains meet here: the value
// a control holds (an entry position for a parameter with an item table), the data the device
// message carries (for a bit field the whole data word), and the text the user reads and types.
// -1 stands for no value and no data throughout.
//
// `offset` here is the display offset; the address offset of the MidiParam part, which it
// hides, is MidiParam::offset.
struct ParamInfo : MidiParam {
    ParamInfo() = default;
    ParamInfo(const ParamInfo&) = default;
    ParamInfo(ParamInfo&&) = default;
    ParamInfo& operator=(const ParamInfo&) = default;
    ParamInfo& operator=(ParamInfo&&) = default;
    ~ParamInfo() = default;

    bool hasBitField() const { return bit != -1 && bits != 0; }
    // A bit field that lies in bits 0 to 30; the bit operations give -1 for any other.
    bool fieldUsable() const;
    // An item table with at least one entry.
    bool hasItems() const;
    // 2^bits - 1 for a usable bit field, else 0.
    uint32_t fieldMask() const;

    std::string displayValue(int value) const;
    std::string displayNumber(int width, int value) const;
    // Gives the parameter the device's table of that name (none for an empty name) and the
    // range min..max, a max of -1 standing for the whole table or the whole data range.
    void loadItems(MidiDevice* device, const std::string& tableName, int min, int max);
    int extractPartial(int data) const;
    int packPartial(int value, const Sysex* message) const;
    int valueToData(int value, const Sysex* message) const;
    int valueToBitData(int value) const;
    int dataToValue(int data) const;
    // The value a typed text names; -1 for none. With items: the entry whose data is the typed
    // number (byNumber and digits only; a number beyond the int names none), else the first
    // whose name starts with the text. Without: the number read back through the display's
    // scaling.
    int parseText(const std::string& text, bool byNumber) const;
    // Writes the value into every message of the dump that holds the parameter, each on its own
    // data word.
    void updateDump(BulkDump& dump, int value) const;

    // The largest data that size bytes (or nibbles) carry: 2^(7 size) - 1 or 2^(4 size) - 1,
    // capped to 31 bits.
    int dataRangeMax() const;

    bool point = false;
    bool note = false;
    bool velocity = false;
    char cat_sep = 0;
    int32_t min = 0;
    int32_t max = -1;
    int32_t default_ = -1; // the "default" attribute
    int32_t offset = 0;
    int32_t divide = 1;
    int32_t multi = 1;
    std::string type;
    std::string prefix;
    std::string metric;
    int32_t numbers = 0;
    std::string color_provider;
    int32_t bit = -1;
    int32_t bits = 0;
    DeviceTable* items = nullptr; // the device's table cache owns it
    bool inv = false;
    int32_t rawData = 0;
};
