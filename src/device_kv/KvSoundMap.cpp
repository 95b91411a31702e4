/*
 * Builds the tables that say where a parameter lives, which values it may take and how it starts,
 * then answers address lookups and converts values to and from message bytes. One function per
 * block fills a BlockBuilder. The finished blocks sit in function-local statics, built on first
 * use and constant afterwards, so pointers from the lookups stay valid. Values pass through
 * EncodeKvValue and DecodeKvValue, which must mirror each other.
 */
#include "device_kv/KvSoundMap.h"

#include <algorithm>

namespace {

// Parameters are appended in call order with no sorting or check, so callers must list ascending
// offsets to keep the address order that KvBlockDef promises.
struct BlockBuilder {
    KvBlockDef block;
    BlockBuilder(uint32_t address, int size) { block = {address, size, {}}; }
    // A one-byte 7-bit parameter at the offset.
    BlockBuilder& p(int off, int min, int max, int init) {
        block.params.push_back({block.address + off, 1, false, min, max, init});
        return *this;
    }
    BlockBuilder& nibbles(int off, int size, int min, int max, int init) {
        block.params.push_back(
            {block.address + off, static_cast<uint8_t>(size), true, min, max, init});
        return *this;
    }
};

KvBlockDef MasterEq() {
    BlockBuilder b(0x204000, 19);
    b.p(0x00, 0, 48, 24).p(0x01, 0, 7, 3);
    b.p(0x08, 0, 48, 24).p(0x09, 0, 16, 7).p(0x0A, 0, 3, 1);
    b.p(0x10, 0, 48, 24).p(0x11, 0, 5, 2).p(0x12, 0, 1, 0);
    return b.block;
}

KvBlockDef Common() {
    BlockBuilder b(0x460000, 44);
    // Must hold at least KV_NAME_LENGTH characters, because the loop below indexes it without a
    // check; the five trailing spaces bring it to 15.
    const std::string_view name = "Init Sound     ";
    for (int i = 0; i < KV_NAME_LENGTH; ++i)
        b.p(i, 0x20, 0x7E, static_cast<unsigned char>(name[static_cast<size_t>(i)]));
    b.p(0x10, 0, 12, 2).p(0x11, 0, 24, 12).p(0x12, 0, 2, 0).p(0x13, 0, 1, 0).p(0x14, 0, 127, 60);
    b.p(0x18, 0, 1, 1).p(0x19, 0, 5, 3).p(0x1A, 0, 100, 10).p(0x1B, 0, 127, 64);
    // The three nibbles take 0x1E to 0x20, so the next free offset is 0x21. The initial 120 is
    // 0x78 and is stored as 0, 7, 8.
    b.p(0x1C, 0, 1, 0).p(0x1D, 0, 3, 1).nibbles(0x1E, 3, 30, 300, 120).p(0x21, 0, 5, 3);
    b.p(0x24, 0, 127, 24).p(0x25, 0, 127, 40).p(0x26, 0, 127, 30).p(0x27, 0, 127, 40);
    b.p(0x28, 0, 127, 64).p(0x2B, 0, 127, 100);
    return b.block;
}

KvBlockDef Zone(int z) {
    // The step of 0x100 leaves the low byte free for offsets, which FindKvParam relies on. Zone 3
    // starts at 0x4A0300.
    BlockBuilder b(0x4A0000 + static_cast<uint32_t>(z) * 0x100, 16);
    b.p(0x00, 0, 1, 0).p(0x01, 0, 15, z + 1).p(0x02, 0, 127, 0).p(0x03, 0, 127, 127);
    b.p(0x04, 0, 48, 24).p(0x05, 0, 127, 100).p(0x06, 0, 127, 64).p(0x07, 0, 1, 1);
    b.p(0x08, 0, 127, 0).p(0x09, 0, 127, 0).p(0x0A, 0, 127, 0).p(0x0B, 0, 2, 1);
    b.p(0x0C, 0, 1, 1).p(0x0D, 0, 1, 1).p(0x0E, 0, 1, 1);
    return b.block;
}

KvBlockDef Section(int s) {
    BlockBuilder b(0x500000 + static_cast<uint32_t>(s) * 0x100, 24);
    const int c = 4 * s;
    const int* t = KV_VOICE_TABLES[s];
    // The category number runs on across the sections: section 0 takes 0 to 3, section 2 takes 8
    // to 11.
    b.p(0x00, c, c + 3, c);
    // One voice number per category, counted from the category's own start. Section 0 has T = 0,
    // 9, 12, 14, 16, so the maxima are 8, 2, 1 and 1.
    for (int k = 0; k < 4; ++k)
        b.p(0x01 + k, 0, t[k + 1] - t[k] - 1, 0);
    b.p(0x05, 0, 7, 0).p(0x06, 0, 1, 0).p(0x07, 0, 1, s == 0 ? 1 : 0);
    b.p(0x08, 0, 127, 100).p(0x09, 0, 127, 64).p(0x0A, 0, 127, 64).p(0x0B, 0, 127, 64);
    b.p(0x0C, 0, 6, 3).p(0x0D, 0, 2, 0).p(0x0E, 0, 1, s == 2 ? 0 : 1).p(0x0F, 0, 2, 1);
    b.p(0x16, 0, 127, 0).p(0x17, 0, 127, 32);
    return b.block;
}

KvBlockDef PianoDetail() {
    BlockBuilder b(0x501000, 8);
    b.p(0, 0, 127, 64).p(1, 0, 127, 64).p(2, 0, 127, 32).p(3, 0, 127, 32);
    b.p(4, 0, 127, 64).p(5, 0, 127, 100).p(6, 0, 3, 2).p(7, 0, 127, 64);
    return b.block;
}

KvBlockDef EPianoAmp() {
    BlockBuilder b(0x501100, 18);
    b.p(0x00, 0, 1, 1).p(0x01, 0, 3, 0).p(0x02, 0, 127, 64).p(0x03, 0, 127, 64);
    b.p(0x04, 0, 127, 64).p(0x05, 0, 127, 64).p(0x06, 0, 127, 64);
    b.p(0x08, 0, 1, 0).p(0x09, 0, 2, 0).p(0x0A, 0, 127, 40).p(0x0B, 0, 127, 64);
    b.p(0x0C, 0, 1, 0).p(0x0D, 0, 3, 0).p(0x0E, 0, 127, 30).p(0x0F, 0, 127, 64);
    b.p(0x10, 0, 127, 0).p(0x11, 0, 127, 100);
    return b.block;
}

KvBlockDef SubOrgan() {
    BlockBuilder b(0x501200, 26);
    for (int i = 0; i < 9; ++i)
        b.p(i, 0, 8, i < 3 ? 8 : 0);
    b.p(0x09, 0, 1, 0).p(0x0A, 0, 1, 1).p(0x0B, 0, 1, 1).p(0x0C, 0, 6, 0);
    b.p(0x0D, 0, 1, 0).p(0x0E, 0, 1, 0).p(0x0F, 0, 127, 32);
    b.p(0x14, 0, 127, 127).p(0x15, 0, 127, 0).p(0x16, 0, 127, 64).p(0x17, 0, 127, 100);
    b.p(0x18, 0, 127, 0).p(0x19, 0, 127, 40);
    return b.block;
}

KvBlockDef System() {
    BlockBuilder b(0x200000, 21);
    // The initial 100 is 0x64, sent as the nibbles 6 and 4.
    b.nibbles(0x00, 2, 0, 200, 100).p(0x02, 0, 24, 12).p(0x03, 0, 3, 1).p(0x04, 1, 127, 100);
    b.p(0x05, 0, 1, 1).p(0x06, 0, 1, 0).p(0x07, 0, 1, 0);
    b.p(0x0B, 0, 15, 0).p(0x0C, 0, 1, 0).p(0x12, 0, 1, 0).p(0x13, 0, 1, 0).p(0x14, 0, 3, 2);
    return b.block;
}

// The order is part of the format: Sound_Dump::splitPatches takes a block's index here as its
// place in the dump.
std::vector<KvBlockDef> MakeSoundBlocks() {
    std::vector<KvBlockDef> blocks{MasterEq(), Common()};
    for (int z = 0; z < 4; ++z)
        blocks.push_back(Zone(z));
    for (int s = 0; s < 3; ++s)
        blocks.push_back(Section(s));
    blocks.push_back(PianoDetail());
    blocks.push_back(EPianoAmp());
    blocks.push_back(SubOrgan());
    return blocks;
}

const KvParamDef* FindIn(const KvBlockDef& block, uint32_t address) {
    auto it = std::find_if(block.params.begin(), block.params.end(),
                           [address](const KvParamDef& p) { return p.address == address; });
    return it == block.params.end() ? nullptr : &*it;
}

} // namespace

const std::vector<KvBlockDef>& KvSoundBlocks() {
    static const std::vector<KvBlockDef> blocks = MakeSoundBlocks();
    return blocks;
}

const KvBlockDef& KvSystemBlock() {
    static const KvBlockDef block = System();
    return block;
}

const KvBlockDef* FindKvSoundBlock(uint32_t address) {
    for (const KvBlockDef& block : KvSoundBlocks())
        if (block.address == address)
            return &block;
    return nullptr;
}

const KvParamDef* FindKvParam(uint32_t address) {
    // Clearing the low byte gives the block, as in 0x460012 to 0x460000. Bits above the 24th are
    // dropped too, but FindIn compares the full address, so such an address still gives null.
    const uint32_t base = address & 0xFFFF00;
    if (base == KvSystemBlock().address)
        return FindIn(KvSystemBlock(), address);
    const KvBlockDef* block = FindKvSoundBlock(base);
    return block ? FindIn(*block, address) : nullptr;
}

void EncodeKvValue(const KvParamDef& param, int value, std::span<uint8_t> out) {
    const int bits = param.nibbles ? 4 : 7;
    const int mask = (1 << bits) - 1;
    // Runs from the last byte to the first, taking the lowest group each time: 120 in three
    // nibbles writes 8, 7, 0 backwards, giving 0, 7, 8. The range is not checked; bits beyond the
    // parameter's size are lost.
    for (int i = param.size - 1; i >= 0; --i, value >>= bits)
        if (static_cast<size_t>(i) < out.size())
            out[static_cast<size_t>(i)] = static_cast<uint8_t>(value & mask);
}

int DecodeKvValue(const KvParamDef& param, std::span<const uint8_t> bytes) {
    const int bits = param.nibbles ? 4 : 7;
    const int mask = (1 << bits) - 1;
    int value = 0;
    // Reverses the encoding: 0, 7, 8 becomes 7 * 16 + 8 = 120. Missing bytes end the loop early,
    // leaving the value of the leading groups alone.
    for (size_t i = 0; i < param.size && i < bytes.size(); ++i)
        value = (value << bits) | (bytes[i] & mask);
    return value;
}

std::vector<uint8_t> KvInitialBlockData(const KvBlockDef& block) {
    std::vector<uint8_t> data(static_cast<size_t>(block.size), 0);
    for (const KvParamDef& p : block.params) {
        const size_t off = p.address - block.address;
        // The subspan requires that a parameter end within block.size. In the block at 0x460000
        // the last one, at 0x2B, fills byte 43 of 44.
        EncodeKvValue(p, p.init, std::span<uint8_t>(data).subspan(off, p.size));
    }
    return data;
}
