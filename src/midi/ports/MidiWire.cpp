/*
 * Derives message lengths from status bytes and cuts byte runs into packets that view the caller's
 * bytes, which must outlive them.
 */
#include "midi/ports/MidiWire.h"

#include <algorithm>

int ShortMessageLength(uint8_t status) {
    if (status == 0xF6 || status >= 0xF8)
        return 1;
    if ((status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3)
        return 2;
    return 3;
}

std::vector<MidiPacket> CutIntoPackets(std::span<const uint8_t> bytes, size_t maxBytes) {
    std::vector<MidiPacket> packets;
    if (maxBytes == 0)
        maxBytes = std::max<size_t>(bytes.size(), 1);
    // Rounds up: 600 bytes at 256 give (600 + 255) / 256 = 3 packets, of 256, 256 and 88 bytes.
    packets.reserve((bytes.size() + maxBytes - 1) / maxBytes);
    for (size_t at = 0; at < bytes.size(); at += maxBytes)
        packets.push_back({bytes.subspan(at, std::min(maxBytes, bytes.size() - at))});
    return packets;
}
