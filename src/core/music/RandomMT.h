#pragma once

#include <array>
#include <cstdint>

// The 32-bit Mersenne Twister MT19937 with its published seeding and tempering.
class RandomMT {
public:
    explicit RandomMT(std::uint32_t value = 5489u) { seed(value); }

    void seed(std::uint32_t value);
    // The next tempered number; the state is regenerated after every 624 numbers.
    std::uint32_t rand();
    void generate_numbers();

private:
    static constexpr int kSize = 624;
    std::array<std::uint32_t, kSize> m_state{};
    int m_index = kSize;
};
