/*
 * Keeps a block of 624 state words that rand hands out one by one, tempering a copy so the state
 * stays intact. Seeding sets m_index to the end, so the first rand call regenerates the block
 * before using it.
 */
#include "core/music/RandomMT.h"

void RandomMT::seed(std::uint32_t value) {
    m_state[0] = value;
    for (std::uint32_t i = 1; i < kSize; ++i) {
        const std::uint32_t previous = m_state[i - 1];
        m_state[i] = 1812433253u * (previous ^ (previous >> 30)) + i;
    }
    m_index = kSize;
}

void RandomMT::generate_numbers() {
    constexpr int kShift = 397;
    // The update runs in place and must go upwards: from i = 227 on, the shifted index wraps to
    // words already renewed in this pass.
    for (int i = 0; i < kSize; ++i) {
        const std::uint32_t y = (m_state[static_cast<std::size_t>(i)] & 0x80000000u) |
                                (m_state[static_cast<std::size_t>((i + 1) % kSize)] & 0x7fffffffu);
        std::uint32_t next = m_state[static_cast<std::size_t>((i + kShift) % kSize)] ^ (y >> 1);
        if ((y & 1u) != 0)
            next ^= 0x9908b0dfu;
        m_state[static_cast<std::size_t>(i)] = next;
    }
    m_index = 0;
}

std::uint32_t RandomMT::rand() {
    if (m_index >= kSize)
        generate_numbers();
    std::uint32_t y = m_state[static_cast<std::size_t>(m_index++)];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}
