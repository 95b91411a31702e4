#include "editor/controls/params/ParamInfo.h"

#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/messages/Sysex.h"

#include <algorithm>
#include <climits>

namespace {

// Data words are 31-bit at most: -1 (all bits set) stands for no data, so a field or a range
// that reaches bit 31 would make real data look like none.
constexpr int kDataBits = 31;

} // namespace

bool ParamInfo::hasItems() const {
    return items && !items->empty();
}

bool ParamInfo::fieldUsable() const {
    return bit >= 0 && bits > 0 && int64_t(bit) + bits <= kDataBits;
}

uint32_t ParamInfo::fieldMask() const {
    return fieldUsable() ? uint32_t((uint64_t(1) << bits) - 1) : 0;
}

int ParamInfo::dataRangeMax() const {
    const int64_t bitCount = int64_t(size) * (nibbles ? 4 : 7);
    if (bitCount >= kDataBits)
        return INT_MAX;
    return int((int64_t(1) << bitCount) - 1);
}

void ParamInfo::loadItems(MidiDevice* device, const std::string& tableName, int min_, int max_) {
    DeviceTable* table = device && !tableName.empty() ? device->createTable(tableName) : nullptr;
    if (table) {
        items = table;
        if (max_ == -1)
            max_ = int(table->size()) - 1;
    } else if (max_ == -1) {
        max_ = dataRangeMax();
    }
    min = min_;
    max = max_;
}

int ParamInfo::extractPartial(int data) const {
    if (!hasBitField())
        return data;
    if (!fieldUsable())
        return -1;
    return int((uint32_t(data) >> bit) & fieldMask());
}

int ParamInfo::packPartial(int value, const Sysex* message) const {
    if (!hasBitField())
        return value;
    if (!fieldUsable())
        return -1;
    const int base = message ? message->getParameterData(*this) : rawData;
    const uint32_t mask = fieldMask() << bit;
    // A value wider than the field is cut to it: its high bits belong to the neighbouring fields.
    return int((uint32_t(base) & ~mask) | ((uint32_t(value) << bit) & mask));
}

int ParamInfo::valueToData(int value, const Sysex* message) const {
    if (value == -1)
        return -1;
    int64_t data = value;
    if (hasItems()) {
        if (value < 0 || size_t(value) >= items->size())
            return -1;
        data = (*items)[size_t(value)].value;
    } else if (inv) {
        data = int64_t(max) - value;
    }
    // Negative data is no data; packing it into a field would hide that.
    if (data < 0 || data > INT_MAX)
        return -1;
    return packPartial(int(data), message);
}

int ParamInfo::valueToBitData(int value) const {
    return extractPartial(valueToData(value, nullptr));
}

int ParamInfo::dataToValue(int data) const {
    if (data == -1)
        return -1;
    if (hasBitField())
        data = extractPartial(data);
    if (hasItems()) {
        const auto found =
            std::find_if(items->begin(), items->end(),
                         [data](const TableData& entry) { return entry.value == data; });
        return found == items->end() ? -1 : int(found - items->begin());
    }
    if (inv) {
        const int64_t value = int64_t(max) - data;
        return value < INT_MIN || value > INT_MAX ? -1 : int(value);
    }
    return data;
}

void ParamInfo::updateDump(BulkDump& dump, int value) const {
    // Each message keeps its own other bits of a bit field; setParameterData skips a negative
    // data and a message that does not hold the parameter.
    for (Sysex& message : dump)
        message.setParameterData(*this, valueToData(value, &message));
}
