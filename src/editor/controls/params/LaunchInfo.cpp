#include "editor/controls/params/LaunchInfo.h"

#include "core/text/Format.h"

bool LaunchInfo::setSectionValue(int data) {
    // The upper seven bits of a 14-bit value move into the high byte: 129 reads 0101 in hex.
    const int value = (data & 0x7F) | ((data & 0x3F80) << 1);
    std::string text;
    if (subsection == "dec")
        text = std::to_string(value);
    else if (subsection == "hex")
        text = qv::sprintf("%04X", value);
    if (text == section_value)
        return false;
    section_value = std::move(text);
    return true;
}
