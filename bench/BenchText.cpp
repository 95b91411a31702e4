/*
 * Times qv::sprintf against snprintf for integer, hex, text and mixed formats, and a natural-order
 * sort against a case-blind one. Both halves of a pair get the same inputs, so their times from
 * one run can be compared directly.
 */
#include "core/text/Format.h"
#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Each pair formats the same values, qv::sprintf into a std::string and snprintf into a
// stack buffer; the value changes every call so neither can be folded away.

void BM_SprintfInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::sprintf("%d", ++i * 7919));
}
BENCHMARK(BM_SprintfInt);

void BM_SnprintfInt(benchmark::State& state) {
    int i = 0;
    char buf[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%d", ++i * 7919));
        // DoNotOptimize sees only the returned length. This makes the compiler treat the
        // characters written to buf as used too.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfInt);

void BM_SprintfHex(benchmark::State& state) {
    int i = 0;
    // The mask keeps the output at two digits, so its length stays the same however long the run
    // is.
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::sprintf("%02X", ++i & 0xFF));
}
BENCHMARK(BM_SprintfHex);

void BM_SnprintfHex(benchmark::State& state) {
    int i = 0;
    char buf[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%02X", ++i & 0xFF));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfHex);

const std::string kName = "Grand Piano 2";

void BM_SprintfText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::sprintf("%s", kName));
}
BENCHMARK(BM_SprintfText);

void BM_SnprintfText(benchmark::State& state) {
    char buf[64];
    for (auto _ : state) {
        // A C variadic function needs the plain character pointer, where qv::sprintf is given the
        // std::string itself.
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%s", kName.c_str()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfText);

void BM_SprintfMixed(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(
            qv::sprintf("%03d %s: %04X (%.2f dB)", i & 127, kName, i * 31, i * 0.01));
    }
}
BENCHMARK(BM_SprintfMixed);

void BM_SnprintfMixed(benchmark::State& state) {
    int i = 0;
    char buf[128];
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%03d %s: %04X (%.2f dB)", i & 127,
                                               kName.c_str(), i * 31, i * 0.01));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfMixed);

std::vector<std::string> MakeNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i) {
        // 7919 and 10000 share no factor, so n takes each value from 0 to 9999 once, in scrambled
        // but repeatable order: 0, 7919, 5838 and so on.
        const int n = (i * 7919) % 10000;
        // 7919 becomes "Bank 61 Patch 111" and 5838, a multiple of three, "bank 45 Patch 078". The
        // mixed case and the unpadded bank number give the sorters case folding and digit runs of
        // unequal length to deal with.
        names.push_back(qv::sprintf("%s %d Patch %03d", n % 3 ? "Bank" : "bank", n / 128, n % 128));
    }
    return names;
}

// Sorts 10,000 patch names in natural order (folded, digit runs by value). Compare with
// BM_StrcasecmpSort10000 of the same run, the plain case-blind sort of the same names.
void BM_NaturalSort10000(benchmark::State& state) {
    const auto names = MakeNames();
    for (auto _ : state) {
        // Each round needs a fresh unsorted copy, or later rounds would sort sorted data. The
        // copying is timed in both sorts alike.
        auto copy = names;
        std::sort(copy.begin(), copy.end(), qv::detail::nat_sorter{});
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_NaturalSort10000)->Unit(benchmark::kMillisecond);

// The baseline of the natural sort: the same names by strcasecmp.
void BM_StrcasecmpSort10000(benchmark::State& state) {
    const auto names = MakeNames();
    for (auto _ : state) {
        auto copy = names;
        std::sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
            // Compares digits as characters, so "Bank 10" comes before "Bank 9", unlike an order
            // by value.
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StrcasecmpSort10000)->Unit(benchmark::kMillisecond);

} // namespace
