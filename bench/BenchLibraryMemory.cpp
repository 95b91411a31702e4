// The memory a load of a hostile library file takes, for files at the size limit of library
// files (FileLimit::Library): the peak of the heap during the load (the bytes of every block in
// use, as the allocator hands them out, above what was in use before), the number of
// allocations and the patches made. A global operator new counts them, so this program is kept
// apart from the timing benchmarks. Each case loads once; run one case per process
// (--benchmark_filter) to read the process's peak resident size (rss_max_MiB) for it alone.
#include "core/files/FileLimits.h"
#include "core/values/Buffer.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<int64_t> g_inUse{0};
std::atomic<int64_t> g_peak{0};
std::atomic<int64_t> g_allocations{0};

// What a block takes from the heap: its usable size and the allocator's word before it.
int64_t BlockSize(void* block) {
    return int64_t(malloc_usable_size(block)) + int64_t(sizeof(size_t));
}

void* Allocate(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    const int64_t now = g_inUse += BlockSize(block);
    ++g_allocations;
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Release(void* block) {
    if (!block)
        return;
    g_inUse -= BlockSize(block);
    std::free(block);
}

} // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, size_t) noexcept {
    Release(block);
}

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Library file bytes in the file's own encodings.
class FileBytes {
public:
    void string(const std::string& text) {
        m_bytes.push_back(uint8_t(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    void i32(int32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
    }
    void raw(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

struct Device {
    Device() {
        InstallVorelSysex();
        vorel.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }
    Vorel vorel;
};

Device& Shared() {
    static Device device;
    return device;
}

// The smallest message the KV sound library takes: a bulk header without data.
std::vector<uint8_t> SmallestMessage() {
    Shared(); // the KV format makes the message
    Sysex message;
    message.createBulkDump(0x0E7F00, {});
    const auto bytes = message.bytes();
    return {bytes.begin(), bytes.end()};
}

// A sound library file of the model holding one section of the given records, as many as fit
// in `size` bytes.
std::vector<uint8_t> SoundLibraryFile(const std::string& model, uint64_t size,
                                      const std::vector<uint8_t>& message,
                                      const std::string& comment) {
    FileBytes file;
    file.string(model);
    file.string("Sound Library");
    const size_t record = 4 + message.size() + 1 + comment.size();
    const auto count = int32_t((size - file.size() - 4) / record);
    file.i32(count);
    for (int32_t i = 0; i < count; ++i) {
        file.i32(int32_t(message.size()));
        file.raw(message);
        file.string(comment);
    }
    return file.bytes();
}

void LoadOnce(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "kvbench-library-memory.slibkv").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Device& device = Shared();
    for (auto _ : state) {
        LibraryDoc doc(
            std::unique_ptr<Library>(device.vorel.createLibrary(Vorel_Libraries::SoundLibrary)));
        const int64_t before = g_inUse.load();
        g_peak = before;
        const int64_t allocations = g_allocations.load();
        const bool loaded = doc.fromFile(path);
        state.counters["heap_peak_MiB"] = double(g_peak.load() - before) / kMiB;
        state.counters["allocations"] = double(g_allocations.load() - allocations);
        state.counters["patches"] = doc.library()->totalPatchesCount();
        if (!loaded)
            state.SkipWithError(doc.m_error.c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MiB"] = double(bytes.size()) / kMiB;
    state.counters["rss_max_MiB"] = double(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove(path);
}

// The reported case: a 10 MB section of empty records (5 bytes each).
void BM_TenMegabytesOfEmptyRecords(benchmark::State& state) {
    LoadOnce(state, SoundLibraryFile("KV", 10'000'000, {}, ""));
}

// The same at the size limit.
void BM_EmptyRecordsAtTheLimit(benchmark::State& state) {
    LoadOnce(state, SoundLibraryFile("KV", FileLimit::Library, {}, ""));
}

// Records of the smallest message the sound library keeps.
void BM_SmallestMessagesAtTheLimit(benchmark::State& state) {
    LoadOnce(state, SoundLibraryFile("KV", FileLimit::Library, SmallestMessage(), ""));
}

// The same from a file of another model: each record is converted into a whole sound.
void BM_SmallestMessagesOfAnotherModelAtTheLimit(benchmark::State& state) {
    LoadOnce(state, SoundLibraryFile("DA88", FileLimit::Library, SmallestMessage(), ""));
}

// Empty records with the longest comment.
void BM_LongestCommentsAtTheLimit(benchmark::State& state) {
    LoadOnce(state, SoundLibraryFile("KV", FileLimit::Library, {}, std::string(255, 'c')));
}

} // namespace

BENCHMARK(BM_TenMegabytesOfEmptyRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyRecordsAtTheLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallestMessagesAtTheLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallestMessagesOfAnotherModelAtTheLimit)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestCommentsAtTheLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
