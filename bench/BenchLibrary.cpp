// A sound library of 10,000 KV sounds: loading, saving, hashing every sound, finding the
// duplicates and sorting by name as the librarian does, and filtering by a name substring, each
// beside the floor of reading the library file's bytes and hashing them once (with the hash the
// library uses for its sounds). Compare each time with BM_Floor_ReadAndHashFile of the same run.
#include "BenchSounds.h"

#include "core/values/Buffer.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/edit/PatchSorter.h"
#include "library/kv/KvLibraries.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kSounds = 10000;
// Every tenth sound repeats an earlier one, so that the duplicate search finds some.
constexpr int kDistinct = 9000;

// The mixing step of PatchDump::hash1, over every byte of the file.
uint64_t Combine(uint64_t hash, uint64_t value) {
    constexpr uint64_t m = 0xC6A4A7935BD1E995ull;
    uint64_t k = value * m;
    k ^= k >> 47;
    k *= m;
    return (hash ^ k) * m + 0xE6546B64;
}

// The device, a library of the sounds and its file, made once.
struct Fixture {
    Fixture() {
        InstallVorelSysex();
        device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
        doc = std::make_unique<LibraryDoc>(
            std::unique_ptr<Library>(device.createLibrary(Vorel_Libraries::SoundLibrary)));
        std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        path = folder + "/bench.slibkv";
        for (int i = 0; i < kSounds; ++i)
            MakeBenchSound(*group().addPatchDump(nullptr), i % kDistinct);
        if (!doc->toFile(path))
            std::abort();
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TypePatchGroup& group() { return static_cast<TypePatchGroup&>(*doc->library()); }

    Vorel device;
    std::unique_ptr<LibraryDoc> doc;
    std::string folder;
    std::string path;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSounds);
}

void BM_Floor_ReadAndHashFile(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        Buffer bytes;
        bytes.fromFile(f.path);
        uint64_t hash = 0;
        for (uint8_t b : bytes)
            hash = Combine(hash, b);
        benchmark::DoNotOptimize(hash);
    }
    Report(state);
}

void BM_Load(benchmark::State& state) {
    Fixture& f = Shared();
    LibraryDoc doc(std::unique_ptr<Library>(f.device.createLibrary(Vorel_Libraries::SoundLibrary)));
    for (auto _ : state)
        if (!doc.fromFile(f.path))
            state.SkipWithError("load failed");
    Report(state);
}

void BM_Save(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string path = f.folder + "/saved.slibkv";
    for (auto _ : state)
        if (!f.doc->toFile(path))
            state.SkipWithError("save failed");
    Report(state);
}

void BM_HashAll(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        uint64_t combined = 0;
        for (const auto& patch : f.group().patches().list())
            combined ^= patch->hash1() + patch->hash2();
        benchmark::DoNotOptimize(combined);
    }
    Report(state);
}

// The librarian's duplicate search: the keys, then a byte comparison within each bucket.
void BM_FindDuplicates(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        Duplicates<PatchDumpItem> search;
        f.doc->library()->calcDuplicates(search);
        DuplicateItems<PatchDumpItem> found;
        search.calculate(found, nullptr);
        if (found.selectedItems().size() != kSounds - kDistinct)
            state.SkipWithError("wrong number of duplicates");
    }
    Report(state);
}

// The patch list's sort by the name column, through the librarian's sorter.
void BM_SortByName(benchmark::State& state) {
    Fixture& f = Shared();
    TypePatchGroup& group = f.group();
    std::vector<PatchDump*> patches;
    for (const auto& patch : group.patches().list())
        patches.push_back(patch.get());
    for (auto _ : state) {
        std::vector<PatchDump*> order = patches;
        PatchSorter sorter(0, group.getNameColumn(), &group);
        sorter.InitMap(&group, group.getNameColumn());
        sorter.sort(order.begin(), order.end());
        benchmark::DoNotOptimize(order.data());
    }
    Report(state);
}

void BM_FilterByName(benchmark::State& state) {
    Fixture& f = Shared();
    const auto& list = f.group().patches().list();
    for (auto _ : state) {
        std::vector<int> rows;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->name().find("12") != std::string::npos)
                rows.push_back(static_cast<int>(i));
        benchmark::DoNotOptimize(rows.data());
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_Floor_ReadAndHashFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByName)->Unit(benchmark::kMillisecond);
