/*
 * Implements a minimal sysex format: it marks where address, data and checksum lie in a message,
 * finds parameters in it and builds bulk dumps. The other steps rely on the layout set by the
 * analysis; without a checksum position the checksum update leaves the bytes alone.
 */
#include "support/midi/TestSysexFormat.h"

#include <vector>

namespace {

// The bytes around the address and data: F0 7D before, checksum and F7 after.
constexpr int kFrameBytes = 4;

} // namespace

void TestSysexFormat::analyse(Sysex& m) const {
    ++analysed;
    const int size = int(m.bytes().size());
    // With a two-byte address a message needs at least 6 bytes. The size test comes first, so byte
    // 1 is not read from a shorter message.
    if (size >= kFrameBytes + m_addressBytes && m.bytes()[1] == 0x7D)
        m.setLayout({-1, 2, int8_t(m_addressBytes), int8_t(2 + m_addressBytes),
                     size - kFrameBytes - m_addressBytes, 2});
}

void TestSysexFormat::updateChecksum(Sysex& m) const {
    ++checksums;
    if (m.checksumPos() < 0)
        return;
    uint8_t sum = 0;
    const int end = int(m.bytes().size()) - 2;
    for (int i = m.checksumPos(); i < end; ++i)
        sum = uint8_t(sum + m.bytes()[i]);
    // Address 01 02 with data 7F sums to 0x82, which gives the checksum 0x7E, and together they
    // make 0x100. Wrapping the sum at 256 does no harm, as 256 is a multiple of 128.
    m.setSysexByte(end, uint8_t(0 - sum) & 0x7F);
}

int TestSysexFormat::getParameterPos(const Sysex& m, const MidiParam& p) const {
    const uint32_t w = p.effectiveAddress();
    // Two address bytes give the mask 0xFF00. The low byte is left out because it is the offset
    // inside the block.
    const uint32_t blockMask = uint32_t((uint64_t(1) << (8 * m_addressBytes)) - 1) & ~0xFFu;
    if (w == 0xFFFFFFFF || m.address() != (w & blockMask))
        return -1;
    const int pos = int(w & 0xFF);
    // The whole parameter must fit into the data, not just its first byte.
    return pos + p.size <= m.dataSize() ? pos : -1;
}

bool TestSysexFormat::createBulkDump(Sysex& m, uint32_t address,
                                     std::span<const uint8_t> data) const {
    std::vector<uint8_t> bytes{0xF0, 0x7D};
    for (int shift = 8 * (m_addressBytes - 1); shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(address >> shift));
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The zero holds the checksum's place until updateChecksum fills it in.
    bytes.insert(bytes.end(), {0x00, 0xF7});
    m = Sysex(bytes);
    updateChecksum(m);
    return true;
}
