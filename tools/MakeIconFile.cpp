// Writes a program's icon file from its SVG drawing: the picture drawn at each size an icon file
// holds, every one kept as a PNG in the file, so that the About box and the windows take the
// size they show and never scale a small one up:
//   kv-make-icon-file <picture.svg> <output.icns>
// The file is an ICNS container: "icns" and the whole length, then per picture a four-letter
// type naming its size, the entry's length and the PNG bytes (lengths big-endian, counting the
// eight bytes before them). It is written beside the output and renamed into place.

#include "SvgPicture.h"
#include "core/files/AtomicWrite.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Entry {
    const char* type;
    int pixels;
};

// The PNG-holding entry types, smallest first.
constexpr Entry kEntries[] = {
    {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256},
};

void AppendLength(std::string& out, std::size_t length) {
    const auto value = static_cast<std::uint32_t>(length);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv-make-icon-file <picture.svg> <output.icns>\n");
        return 2;
    }
    SvgPicture svg(argv[1]);
    if (!svg.loaded()) {
        std::fprintf(stderr, "kv-make-icon-file: %s\n", svg.error().c_str());
        return 1;
    }
    std::string entries;
    for (const Entry& entry : kEntries) {
        const std::string png = svg.pngBytes(entry.pixels);
        if (png.empty()) {
            std::fprintf(stderr, "kv-make-icon-file: cannot draw %s at %d pixels %s\n", argv[1],
                         entry.pixels, svg.error().c_str());
            return 1;
        }
        entries += entry.type;
        AppendLength(entries, 8 + png.size());
        entries += png;
    }
    std::string file = "icns";
    AppendLength(file, 8 + entries.size());
    file += entries;
    if (!WriteFileAtomically(argv[2], file)) {
        std::fprintf(stderr, "kv-make-icon-file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
