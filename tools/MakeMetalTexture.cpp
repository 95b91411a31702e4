// Writes "metal2.png": a small brushed-metal texture that tiles seamlessly, the background of
// panel dialogs. It is drawn here rather than taken from elsewhere: light grey rows with
// horizontal grain, each row's noise smoothed along x with wrap-around so that tiles meet
// without a seam. The output is the same on every run (a fixed pseudo-random sequence).

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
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

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string EncodePng(const std::vector<uint8_t>& grey) {
    std::string raw;
    for (int y = 0; y < kSize; ++y) {
        raw += char(0); // no filter
        for (int x = 0; x < kSize; ++x) {
            const uint8_t g = grey[y * kSize + x];
            // A faint cool tint, as polished steel has.
            raw += char(g > 2 ? g - 2 : 0);
            raw += char(g > 1 ? g - 1 : 0);
            raw += char(g);
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(size);
    std::string header;
    Put32(header, kSize);
    Put32(header, kSize);
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-make-metal <output.png>\n");
        return 2;
    }
    const std::string png = EncodePng(MakeGrain());
    const std::string temp = std::string(argv[1]) + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(png.data(), std::streamsize(png.size()));
    out.close();
    if (png.empty() || !out || std::rename(temp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "kv-make-metal: cannot write %s\n", argv[1]);
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
