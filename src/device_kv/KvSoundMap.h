#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The piano's memory map: every parameter of a sound and of the system block with its place,
// size, range and initial value. One table, read by the device and by the tests' simulated
// piano, so that the two can never disagree about where a value lives.

// One parameter: `size` message bytes at `address`, as 7-bit groups or as nibbles, most
// significant group first. `init` is the value of the initial sound (the power-on value for
// the system block).
struct KvParamDef {
    uint32_t address = 0;
    uint8_t size = 1;
    bool nibbles = false;
    int min = 0;
    int max = 127;
    int init = 0;
};

// One data block: its address (low byte 0), its size in data bytes and its parameters in
// address order. Bytes that no parameter covers are reserved and 0.
struct KvBlockDef {
    uint32_t address = 0;
    int size = 0;
    std::vector<KvParamDef> params;
};

// The 12 blocks of a sound, in dump order.
const std::vector<KvBlockDef>& KvSoundBlocks();
// The system block 0x200000 (never part of a sound).
const KvBlockDef& KvSystemBlock();
// The block of a sound with that address, or null.
const KvBlockDef* FindKvSoundBlock(uint32_t address);
// The parameter that starts exactly at the address, in a sound block or the system block;
// null for reserved bytes, the middle of a parameter and unknown addresses.
const KvParamDef* FindKvParam(uint32_t address);

// Encodes a value into the parameter's message bytes (out holds `size` bytes).
void EncodeKvValue(const KvParamDef& param, int value, std::span<uint8_t> out);
// Decodes the parameter's message bytes into its value.
int DecodeKvValue(const KvParamDef& param, std::span<const uint8_t> bytes);
// The data bytes of a block with every parameter at its initial value.
std::vector<uint8_t> KvInitialBlockData(const KvBlockDef& block);

// Well-known addresses.
inline constexpr uint32_t KV_NAME_ADDRESS = 0x460000; // 15 one-byte characters
inline constexpr int KV_NAME_LENGTH = 15;
inline constexpr uint32_t KV_RCV_CHANNEL = 0x20000B;    // MIDI channel, 0-15
inline constexpr uint32_t KV_TX_CONTROLLERS = 0x20000C; // transmit controllers
inline constexpr uint32_t KV_TX_PARAMS = 0x200012;      // transmit parameter changes
inline constexpr uint32_t KV_TX_PROGRAMS = 0x200013;    // transmit program changes
inline constexpr int KV_PAGES = 20;
inline constexpr int KV_SLOTS = 8;
inline constexpr int KV_SOUNDS = KV_PAGES * KV_SLOTS;
// The voice tables T of the three sections (0 Piano, 1 E.Piano, 2 Sub): the first voice of each
// of the four categories, then the end of the last; voice w lies in category k when
// T[k] <= w < T[k + 1].
inline constexpr int KV_VOICE_TABLES[3][5] = {
    {0, 9, 12, 14, 16}, {0, 7, 10, 13, 19}, {0, 29, 41, 52, 92}};
