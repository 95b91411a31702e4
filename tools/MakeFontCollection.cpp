// kv-make-font: joins static OpenType faces (one file per weight) into one font collection
// file, so that the programs ship every weight of their interface font in the one font file
// they read. Fontconfig and FreeType recognise a collection by its content, whatever the file
// is named.
//   kv-make-font <output> <face file>...

#include "core/files/AtomicWrite.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Table {
    uint32_t tag;
    uint32_t checksum;
    std::string bytes;
};

struct Face {
    uint32_t version;
    std::vector<Table> tables;
};

uint32_t Read32(const std::string& b, size_t pos) {
    return uint32_t(uint8_t(b[pos])) << 24 | uint32_t(uint8_t(b[pos + 1])) << 16 |
           uint32_t(uint8_t(b[pos + 2])) << 8 | uint32_t(uint8_t(b[pos + 3]));
}

uint16_t Read16(const std::string& b, size_t pos) {
    return uint16_t(uint8_t(b[pos]) << 8 | uint8_t(b[pos + 1]));
}

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift & 0xFF));
}

void Put16(std::string& out, uint16_t v) {
    out.push_back(char(v >> 8));
    out.push_back(char(v & 0xFF));
}

// The tables of one sfnt file (TrueType or CFF outlines); false when it is not one.
bool ReadFace(const std::string& file, Face& face) {
    if (file.size() < 12)
        return false;
    face.version = Read32(file, 0);
    if (face.version != 0x00010000 && face.version != 0x4F54544F) // 1.0 or "OTTO"
        return false;
    const size_t count = Read16(file, 4);
    if (file.size() < 12 + 16 * count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const size_t record = 12 + 16 * i;
        const uint32_t offset = Read32(file, record + 8);
        const uint32_t length = Read32(file, record + 12);
        if (offset > file.size() || length > file.size() - offset)
            return false;
        face.tables.push_back(
            {Read32(file, record), Read32(file, record + 4), file.substr(offset, length)});
    }
    return !face.tables.empty();
}

void PutDirectory(std::string& out, const Face& face, std::vector<uint32_t>::const_iterator at) {
    const auto n = uint16_t(face.tables.size());
    uint16_t power = 1, log = 0;
    while (power * 2 <= n)
        power *= 2, ++log;
    Put32(out, face.version);
    Put16(out, n);
    Put16(out, uint16_t(power * 16));
    Put16(out, log);
    Put16(out, uint16_t(n * 16 - power * 16));
    for (const Table& table : face.tables) {
        Put32(out, table.tag);
        Put32(out, table.checksum);
        Put32(out, *at++);
        Put32(out, uint32_t(table.bytes.size()));
    }
}

// The collection: its header, every face's table directory, then every table, each on a
// four-byte boundary. Table offsets count from the start of the collection.
std::string Collect(const std::vector<Face>& faces) {
    size_t pos = 12 + 4 * faces.size();
    std::vector<uint32_t> directories;
    for (const Face& face : faces) {
        directories.push_back(uint32_t(pos));
        pos += 12 + 16 * face.tables.size();
    }
    std::vector<uint32_t> offsets;
    for (const Face& face : faces) {
        for (const Table& table : face.tables) {
            offsets.push_back(uint32_t(pos));
            pos += (table.bytes.size() + 3) / 4 * 4;
        }
    }
    std::string out;
    Put32(out, 0x74746366); // "ttcf"
    Put32(out, 0x00010000);
    Put32(out, uint32_t(faces.size()));
    for (const uint32_t d : directories)
        Put32(out, d);
    auto at = offsets.cbegin();
    for (const Face& face : faces) {
        PutDirectory(out, face, at);
        at += std::ptrdiff_t(face.tables.size());
    }
    for (const Face& face : faces) {
        for (const Table& table : face.tables) {
            out += table.bytes;
            out.append((4 - table.bytes.size() % 4) % 4, '\0');
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kv-make-font <output> <face file>...\n");
        return 2;
    }
    std::vector<Face> faces;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        Face face;
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "kv-make-font: cannot read %s\n", argv[i]);
            return 1;
        }
        if (!ReadFace(file, face)) {
            std::fprintf(stderr, "kv-make-font: %s is not an OpenType font\n", argv[i]);
            return 1;
        }
        faces.push_back(std::move(face));
    }
    if (!WriteFileAtomically(argv[1], Collect(faces))) {
        std::fprintf(stderr, "kv-make-font: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
