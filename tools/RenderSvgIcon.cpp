// Renders an SVG picture of our own into a square PNG with an alpha channel, so that button
// images and the programs' icons are kept as readable drawings in the source tree and shipped as
// pixels drawn for the size they are shown at:
//   kv-render-svg <picture.svg> <pixels> <output.png>
// The picture fills the square, aspect kept and centred. The PNG is written beside the output
// and renamed into place, so a failed run leaves no half file.

#include "SvgPicture.h"
#include "core/files/AtomicWrite.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kMaxPixels = 1024;

// The side in pixels given on the command line; 0 when it is not a number from 1 to kMaxPixels.
int ParsePixels(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > kMaxPixels)
        return 0;
    return int(value);
}

} // namespace

int main(int argc, char** argv) {
    const int pixels = argc == 4 ? ParsePixels(argv[2]) : 0;
    if (pixels == 0) {
        std::fprintf(stderr, "usage: kv-render-svg <picture.svg> <pixels 1-%ld> <output.png>\n",
                     kMaxPixels);
        return 2;
    }
    SvgPicture svg(argv[1]);
    if (!svg.loaded()) {
        std::fprintf(stderr, "kv-render-svg: %s\n", svg.error().c_str());
        return 1;
    }
    const std::string png = svg.pngBytes(pixels);
    if (png.empty() || !WriteFileAtomically(argv[3], png)) {
        std::fprintf(stderr, "kv-render-svg: cannot write %s %s\n", argv[3], svg.error().c_str());
        return 1;
    }
    return 0;
}
