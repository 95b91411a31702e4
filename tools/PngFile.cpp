/*
 * Builds a whole PNG in memory, then puts it on disk. The pixels are laid out as scanlines,
 * deflated with zlib into a single IDAT chunk and framed by IHDR and IEND. An empty string from
 * the encoder means that compression failed, and the writer then reports failure.
 */
#include "PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so those two are joined first.
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    std::string raw;
    const std::size_t row = std::size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw += char(0); // no filter
        raw.append(reinterpret_cast<const char*>(rgb.data()) + std::size_t(y) * row, row);
    }
    // Goes in as the room available and comes back as the bytes used, hence the resize below.
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(size);
    std::string header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

} // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    // EncodePng reads height full rows without checking, so the size has to match here.
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3)
        return false;
    const std::string png = EncodePng(width, height, rgb);
    const std::string temp = path + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(png.data(), std::streamsize(png.size()));
    out.close();
    if (png.empty() || !out || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
