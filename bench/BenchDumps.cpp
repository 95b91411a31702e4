#include "device_kv/KvSoundMap.h"
#include "device_kv/SoundDump.h"
#include "device_kv/VorelSysex.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kSounds = 10000;
// Every tenth sound repeats an earlier one, so that the duplicate search finds some.
constexpr int kDistinct = 9000;

// A whole sound (header, the 12 blocks, footer) whose name and volumes follow from the seed.
Sound_Dump MakeSound(int seed) {
    Sound_Dump dump;
    Sysex message;
    message.createBulkDump(0x0E7F00, {});
    dump.push_back(message);
    for (const KvBlockDef& block : KvSoundBlocks()) {
        std::vector<uint8_t> data = KvInitialBlockData(block);
        // The low and high seven bits of the seed in turn, so that no two seeds look alike.
        for (size_t i = 0; i < data.size(); i += 5) {
            const int digit = (i / 5) % 2 == 0 ? seed : seed >> 7;
            data[i] = static_cast<uint8_t>((digit + static_cast<int>(i)) & 0x7F);
        }
        message.createBulkDump(block.address, data);
        dump.push_back(message);
    }
    message.createBulkDump(0x0F7F00, {});
    dump.push_back(message);
    return dump;
}

const std::vector<Sound_Dump>& Sounds() {
    static const std::vector<Sound_Dump> sounds = [] {
        InstallVorelSysex();
        std::vector<Sound_Dump> all;
        all.reserve(kSounds);
        for (int i = 0; i < kSounds; ++i)
            all.push_back(MakeSound(i % kDistinct));
        return all;
    }();
    return sounds;
}

void BM_Hash1TenThousandSounds(benchmark::State& state) {
    const auto& sounds = Sounds();
    for (auto _ : state) {
        uint64_t combined = 0;
        for (const Sound_Dump& sound : sounds)
            combined ^= sound.hash1();
        benchmark::DoNotOptimize(combined);
    }
    state.SetItemsProcessed(state.iterations() * kSounds);
}
BENCHMARK(BM_Hash1TenThousandSounds)->Unit(benchmark::kMillisecond);

// A duplicate search as a library would run it: sounds with equal hash1 and hash2 are grouped,
// and the data of each candidate is compared with the first of its group to confirm it.
void BM_FindDuplicatesAmongTenThousandSounds(benchmark::State& state) {
    const auto& sounds = Sounds();
    size_t duplicates = 0;
    for (auto _ : state) {
        std::unordered_map<uint64_t, std::vector<size_t>> groups;
        groups.reserve(sounds.size());
        for (size_t i = 0; i < sounds.size(); ++i)
            groups[sounds[i].hash1() ^ (sounds[i].hash2() * 0x9E3779B97F4A7C15ull)].push_back(i);
        duplicates = 0;
        Buffer first, other;
        for (const auto& [hash, members] : groups) {
            if (members.size() < 2)
                continue;
            sounds[members[0]].toDataBuffer(first);
            for (size_t k = 1; k < members.size(); ++k) {
                sounds[members[k]].toDataBuffer(other);
                duplicates += other == first;
            }
        }
        benchmark::DoNotOptimize(duplicates);
    }
    state.counters["duplicates"] = static_cast<double>(duplicates);
    state.SetItemsProcessed(state.iterations() * kSounds);
}
BENCHMARK(BM_FindDuplicatesAmongTenThousandSounds)->Unit(benchmark::kMillisecond);

} // namespace
