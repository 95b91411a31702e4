// Writes "metal2.png": a small brushed-metal texture that tiles seamlessly, the background of
// panel dialogs. It is drawn here rather than taken from elsewhere: light grey rows with
// horizontal grain, each row's noise smoothed along x with wrap-around so that tiles meet
// without a seam. The output is the same on every run (a fixed pseudo-random sequence).

#include "PngFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;

class Random {
public:
    // 0..1
    double next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_state >> 11) / double(1ULL << 53);
    }

private:
    uint64_t m_state = 0x6d6574616c32ULL;
};

// Grey levels, row by row.
std::vector<uint8_t> MakeGrain() {
    Random random;
    std::vector<uint8_t> grey(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        std::vector<double> noise(kSize);
        for (double& n : noise)
            n = random.next();
        const double rowShade = (random.next() - 0.5) * 10;
        for (int x = 0; x < kSize; ++x) {
            double sum = 0;
            // A wide box blur along the row: grain that runs horizontally.
            for (int k = -6; k <= 6; ++k)
                sum += noise[(x + k + kSize) % kSize];
            const double level = 214 + rowShade + (sum / 13 - 0.5) * 26;
            grey[y * kSize + x] = uint8_t(level < 0 ? 0 : level > 255 ? 255 : level);
        }
    }
    return grey;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-make-metal <output.png>\n");
        return 2;
    }
    const std::vector<uint8_t> grey = MakeGrain();
    std::vector<uint8_t> rgb;
    rgb.reserve(grey.size() * 3);
    for (const uint8_t g : grey) {
        // A faint cool tint, as polished steel has.
        rgb.push_back(uint8_t(g > 2 ? g - 2 : 0));
        rgb.push_back(uint8_t(g > 1 ? g - 1 : 0));
        rgb.push_back(g);
    }
    if (!WriteRgbPng(argv[1], kSize, kSize, rgb)) {
        std::fprintf(stderr, "kv-make-metal: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
