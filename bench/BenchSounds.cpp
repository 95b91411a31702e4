/*
 * Fills a dump with a header message, one message for each block of the sound map and a footer,
 * then sets its name and comment.
 */
#include "BenchSounds.h"

#include "device_kv/KvSoundMap.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"

#include <cstdint>
#include <cstdio>
#include <vector>

void MakeBenchSound(PatchDump& dump, int seed) {
    Sysex message;
    message.createBulkDump(0x0E7F00, {});
    dump.push_back(message);
    for (const KvBlockDef& block : KvSoundBlocks()) {
        std::vector<uint8_t> data = KvInitialBlockData(block);
        // Alternates the seed's low seven bits and the next seven: seed 300 puts 2 at byte 15 and
        // 44 at byte 20.
        for (size_t i = 15; i < data.size(); i += 5)
            data[i] = static_cast<uint8_t>(((i / 5) % 2 == 0 ? seed : seed >> 7) & 0x7F);
        message.createBulkDump(block.address, data);
        dump.push_back(message);
    }
    message.createBulkDump(0x0F7F00, {});
    dump.push_back(message);
    char name[16];
    std::snprintf(name, sizeof name, "Sound %05d", seed);
    dump.setName(name);
    dump.m_comment = "Bench";
}
