#pragma once

#include "midi/ports/MidiService.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Facts of the MIDI 1.0 byte stream shared by the input parser, the output port and the
// backends.

// The most bytes one packet of ours carries; longer system-exclusive messages are cut.
inline constexpr size_t kMaxPacketBytes = 256;

inline bool IsStatusByte(uint8_t b) {
    return b >= 0x80;
}
// System real-time bytes may appear anywhere, even inside another message.
inline bool IsRealTimeByte(uint8_t b) {
    return b >= 0xF8;
}

// Bytes of a short message by its status byte, the status included: 1, 2 or 3. A MIDI time
// code quarter frame (0xF1) takes one data byte.
int ShortMessageLength(uint8_t status);

// Packets of at most maxBytes each (0: no limit) over the bytes, in order; they point into
// the bytes. Empty bytes give no packet.
std::vector<MidiPacket> CutIntoPackets(std::span<const uint8_t> bytes, size_t maxBytes);
