#include "editor/controls/params/ParamInfo.h"

bool ParamInfo::hasItems() const {
    return false;
}
uint32_t ParamInfo::fieldMask() const {
    return 0;
}
std::string ParamInfo::displayValue(int) const {
    return {};
}
std::string ParamInfo::displayNumber(int, int) const {
    return {};
}
void ParamInfo::loadItems(MidiDevice*, const std::string&, int, int) {}
int ParamInfo::extractPartial(int data) const {
    return data;
}
int ParamInfo::packPartial(int value, const Sysex*) const {
    return value;
}
int ParamInfo::valueToData(int value, const Sysex*) const {
    return value;
}
int ParamInfo::valueToBitData(int value) const {
    return value;
}
int ParamInfo::dataToValue(int data) const {
    return data;
}
int ParamInfo::parseText(const std::string&, bool) const {
    return -1;
}
void ParamInfo::updateDump(BulkDump&, int) const {}
int ParamInfo::dataRangeMax() const {
    return 0;
}
