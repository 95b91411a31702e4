/*
 * Models one sound of the simulated piano as raw block data and converts it to parameter values,
 * names and bulk-dump messages. Blocks start from the sound map's initial data, and factory sounds
 * are made by applying a short list of differences. Names, voices and factory changes are all
 * written through setValue, which finds the parameter, clamps the value and encodes it into its
 * block. The blocks keep the order of KvSoundBlocks(), because an index into one list is used for
 * the other.
 */
#include "support/piano/KvPianoSound.h"

#include <algorithm>
#include <utility>

namespace kvtest {

namespace {

// A factory sound as its differences from the initial sound; a parameter not mentioned keeps its
// initial value.
struct FactorySound {
    const char* name;
    int voices[3]; // voice per section, -1 keeps the initial one
    // Pairs of parameter address and value.
    std::vector<std::pair<uint32_t, int>> changes;
};

constexpr uint32_t kPianoOn = 0x500007, kEPianoOn = 0x500107, kSubOn = 0x500207;

// The position in this list is the factory number, so inserting or moving an entry renumbers the
// sounds after it. The list is built on the first call.
const std::vector<FactorySound>& FactorySounds() {
    static const std::vector<FactorySound> sounds = {
        {"Concert Grand", {0, -1, -1}, {{0x500017, 40}}},
        {"Studio Grand", {1, -1, -1}, {{0x460019, 1}, {0x460025, 30}}},
        {"Bright Grand", {2, -1, -1}, {{0x50000A, 84}, {0x204012, 1}, {0x204010, 30}}},
        {"Soft Upright", {9, -1, -1}, {{0x50000A, 44}}},
        {"Tine Classic", {-1, 0, -1}, {{kPianoOn, 0}, {kEPianoOn, 1}, {0x501108, 1}}},
        {"Tine Phaser", {-1, 1, -1}, {{kPianoOn, 0}, {kEPianoOn, 1}, {0x50110C, 1}}},
        {"Reed Drive", {-1, 7, -1}, {{kPianoOn, 0}, {kEPianoOn, 1}, {0x501101, 2}, {0x501110, 40}}},
        {"Pluck Wah", {-1, 10, -1}, {{kPianoOn, 0}, {kEPianoOn, 1}, {0x50110C, 1}, {0x50110D, 3}}},
        {"Digital EP", {-1, 13, -1}, {{kPianoOn, 0}, {kEPianoOn, 1}, {0x46001C, 1}}},
        {"Organ Jazz", {-1, -1, 0}, {{kPianoOn, 0}, {kSubOn, 1}, {0x501209, 1}, {0x50120D, 1}}},
        {"Organ Full",
         {-1, -1, 1},
         {{kPianoOn, 0},
          {kSubOn, 1},
          {0x501203, 8},
          {0x501204, 8},
          {0x501205, 8},
          {0x501206, 8},
          {0x501207, 8},
          {0x501208, 8},
          {0x50120D, 1},
          {0x50120E, 1}}},
        {"Grand & Strings", {-1, -1, 29}, {{kSubOn, 1}, {0x500208, 80}}},
        {"Grand & Pad", {-1, -1, 41}, {{kSubOn, 1}, {0x500208, 70}}},
        {"Tine & Pad", {-1, 0, 42}, {{kPianoOn, 0}, {kEPianoOn, 1}, {kSubOn, 1}}},
        {"Bass & Grand",
         {-1, -1, 52},
         {{0x460013, 1}, {0x460014, 55}, {0x50000D, 2}, {kSubOn, 1}, {0x50020D, 1}}},
        {"Synth Lead", {-1, -1, 57}, {{kPianoOn, 0}, {kSubOn, 1}, {0x46001C, 1}, {0x501219, 20}}},
    };
    return sounds;
}

// The frame, as the piano knows it: F0 43 (kind | device 0) 7F 1C ... F7.
constexpr uint8_t kBulkDump = 0x00;
constexpr uint32_t kDumpHeader = 0x0E0000, kDumpFooter = 0x0F0000; // OR destination

} // namespace

// For the bytes 08 0E 00 00 the sum is 0x16, so the checksum is 0x6A, and both together make 0x80.
uint8_t KvChecksum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint8_t>((0u - sum) & 0x7F);
}

std::vector<uint8_t> KvBulkMessage(uint32_t address, std::span<const uint8_t> data) {
    // The count covers the byte 08, the three address bytes and the data, but not the checksum or
    // F7. It is sent as two 7-bit halves: 200 data bytes give 204, sent as 01 4C. Two halves can
    // hold at most 16383.
    const size_t count = data.size() + 4;
    const uint8_t header[] = {0xF0,
                              0x43,
                              kBulkDump,
                              0x7F,
                              0x1C,
                              static_cast<uint8_t>((count >> 7) & 0x7F),
                              static_cast<uint8_t>(count & 0x7F),
                              0x08,
                              static_cast<uint8_t>((address >> 16) & 0x7F),
                              static_cast<uint8_t>((address >> 8) & 0x7F),
                              static_cast<uint8_t>(address & 0x7F)};
    // The whole message's room at once, filled in place: growing a header-sized vector makes
    // GCC warn of copies past its end that never happen.
    std::vector<uint8_t> m(sizeof header + data.size() + 2);
    std::copy(std::begin(header), std::end(header), m.begin());
    std::copy(data.begin(), data.end(), m.begin() + std::ptrdiff_t(sizeof header));
    // The sum runs from the byte 08 to the last data byte, leaving out the 7 bytes before and the
    // 2 after. A message without data has 13 bytes, of which 4 are summed. The data must be in
    // place by now.
    m[m.size() - 2] = KvChecksum(std::span(m).subspan(7, m.size() - 9));
    m.back() = 0xF7;
    return m;
}

std::vector<uint8_t> KvPianoSound::dump(uint32_t destination) const {
    // Header and footer are ordinary bulk messages with no data; their address alone tells them
    // apart from the blocks.
    std::vector<uint8_t> bytes = KvBulkMessage(kDumpHeader | destination, {});
    const auto& blocks = KvSoundBlocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto m = KvBulkMessage(blocks[i].address, m_blocks[i]);
        bytes.insert(bytes.end(), m.begin(), m.end());
    }
    const auto footer = KvBulkMessage(kDumpFooter | destination, {});
    bytes.insert(bytes.end(), footer.begin(), footer.end());
    return bytes;
}

KvPianoSound::KvPianoSound() {
    // Fills m_blocks in map order, which BlockIndex and dump rely on.
    for (const KvBlockDef& block : KvSoundBlocks())
        m_blocks.push_back(KvInitialBlockData(block));
}

KvPianoSound KvPianoSound::Factory(int number) {
    KvPianoSound sound;
    if (number < 0 || number >= static_cast<int>(FactorySounds().size()))
        return sound;
    const FactorySound& f = FactorySounds()[static_cast<size_t>(number)];
    sound.setName(f.name);
    for (int s = 0; s < 3; ++s)
        if (f.voices[s] >= 0)
            sound.setVoice(s, f.voices[s]);
    // Applied after the voices, so a change listed here wins if both write the same address.
    for (const auto& [address, value] : f.changes)
        sound.setValue(address, value);
    return sound;
}

std::optional<size_t> KvPianoSound::BlockIndex(uint32_t address) {
    const auto& blocks = KvSoundBlocks();
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].address == address)
            return i;
    return std::nullopt;
}

std::optional<int> KvPianoSound::value(uint32_t address) const {
    const KvParamDef* param = FindKvParam(address);
    // Clearing the low byte gives the block's address and the low byte is the offset in it:
    // 0x501219 is offset 0x19 of block 0x501200.
    const auto index = BlockIndex(address & 0xFFFF00);
    if (!param || !index)
        return std::nullopt;
    const auto& data = m_blocks[*index];
    return DecodeKvValue(*param, std::span(data).subspan(address & 0xFF, param->size));
}

bool KvPianoSound::setValue(uint32_t address, int value) {
    const KvParamDef* param = FindKvParam(address);
    const auto index = BlockIndex(address & 0xFFFF00);
    if (!param || !index)
        return false;
    // Out-of-range values are not refused: they are stored as the nearest limit and the call still
    // returns true.
    value = std::clamp(value, param->min, param->max);
    EncodeKvValue(*param, value, std::span(m_blocks[*index]).subspan(address & 0xFF, param->size));
    return true;
}

std::string KvPianoSound::name() const {
    // The index is used unchecked, so KV_NAME_ADDRESS must be the address of a block in the sound
    // map, with the name in its first bytes.
    const auto& common = m_blocks[*BlockIndex(KV_NAME_ADDRESS)];
    std::string text(common.begin(), common.begin() + KV_NAME_LENGTH);
    // For a name of spaces only, the search returns npos; adding 1 wraps it to 0 and the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void KvPianoSound::setName(const std::string& name) {
    // Every position is written, so a shorter name is padded with spaces and nothing of the old
    // one remains. Characters past KV_NAME_LENGTH are dropped.
    for (int i = 0; i < KV_NAME_LENGTH; ++i) {
        const size_t at = static_cast<size_t>(i);
        setValue(KV_NAME_ADDRESS + static_cast<uint32_t>(i), at < name.size() ? name[at] : ' ');
    }
}

void KvPianoSound::setVoice(int section, int voice) {
    // A voice w of the section's table lies in category k, the last whose first voice T[k]
    // is not above w; the category byte names it and voice byte k holds w - T[k].
    const int* t = KV_VOICE_TABLES[section];
    int k = 0;
    // Stopping at 3 keeps t[k + 1] within the four categories; any voice from the fourth one's
    // first voice upwards lands there.
    while (k < 3 && voice >= t[k + 1])
        ++k;
    const uint32_t base = 0x500000 + static_cast<uint32_t>(section) * 0x100;
    setValue(base + 6, 0);
    // Each section has four categories numbered on from the previous section's. If a table began
    // 0, 10, 20, 30, voice 25 of section 1 would have k = 2, store category 6 at 0x500100 and put
    // 5 at 0x500103.
    setValue(base, 4 * section + k);
    setValue(base + 1 + static_cast<uint32_t>(k), voice - t[k]);
}

} // namespace kvtest
