#pragma once

#include "core/values/Buffer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Bytes written as hex text ("F0 43 F7") and back, for tables of MIDI test cases.
inline std::vector<uint8_t> HexBytes(const std::string& text) {
    Buffer buffer;
    buffer.fromString(text);
    return {buffer.begin(), buffer.end()};
}

inline std::string HexText(std::span<const uint8_t> bytes) {
    return PrintBuffer(bytes);
}
