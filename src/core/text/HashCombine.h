#pragma once

#include <cstdint>

// Mixes a value into a 64-bit running hash (MurmurHash64A's mixing step, as Boost's 64-bit
// hash_combine did). Stored duplicate keys and dump hashes depend on these exact numbers.
constexpr uint64_t HashCombine(uint64_t hash, uint64_t value) {
    constexpr uint64_t kMultiplier = 0xC6A4A7935BD1E995ull;
    uint64_t k = value * kMultiplier;
    k ^= k >> 47;
    k *= kMultiplier;
    return (hash ^ k) * kMultiplier + 0xE6546B64;
}
