#pragma once

#include "device_kv/KvSoundMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kvtest {

// One sound of the simulated piano: the data bytes of the 12 blocks of the sound map, in
// dump order.
class KvPianoSound {
public:
    // The initial sound.
    KvPianoSound();
    // The factory sound of that number (0 to 15); the initial sound for any other number.
    static KvPianoSound Factory(int number);

    // The data of block i (dump order).
    const std::vector<uint8_t>& block(size_t i) const { return m_blocks[i]; }
    std::vector<uint8_t>& block(size_t i) { return m_blocks[i]; }
    // The index of the block with that address, or none.
    static std::optional<size_t> BlockIndex(uint32_t address);

    // The value of the parameter starting at the address; none when no parameter starts there.
    std::optional<int> value(uint32_t address) const;
    // Stores a value, clamped to the parameter's range; false when no parameter starts there.
    bool setValue(uint32_t address, int value);
    // The sound as a dump to the destination: the header 0x0E0000 | destination, the 12
    // blocks in order, the footer 0x0F0000 | destination, back to back.
    std::vector<uint8_t> dump(uint32_t destination) const;
    // The 15 name characters, trailing spaces removed.
    std::string name() const;
    void setName(const std::string& name);

    // Selects a voice of a section (0 Piano, 1 E.Piano, 2 Sub) by its number in the section's
    // voice table: the flag cleared, the category and the voice inside it set.
    void setVoice(int section, int voice);

    bool operator==(const KvPianoSound&) const = default;

private:
    std::vector<std::vector<uint8_t>> m_blocks;
};

// The piano's checksum of the bytes: (0 - their sum) & 0x7F.
uint8_t KvChecksum(std::span<const uint8_t> bytes);
// A bulk-dump message as the piano frames it: F0 43 00 7F 1C c1 c0 08 a2 a1 a0 data cs F7.
std::vector<uint8_t> KvBulkMessage(uint32_t address, std::span<const uint8_t> data);

} // namespace kvtest
