// kv-pack-resource: turns a plain resource text into the compressed, scrambled form that the
// programs' resource loader reads.
//   kv-pack-resource <plain input> <packed output>

#include "core/files/AtomicWrite.h"
#include "core/text/Compress.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv-pack-resource <plain input> <packed output>\n");
        return 2;
    }
    // Binary mode keeps the input's bytes as they are, with no line-ending conversion on platforms
    // that do one.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kv-pack-resource: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "kv-pack-resource: error while reading %s\n", argv[1]);
        return 1;
    }
    const Buffer packed = StringCompress(text);
    // The packed form is unpacked again and compared before anything is written, so a text that
    // does not survive the round trip ends with exit code 1 and the output path untouched.
    if (StringDecompress(packed) != text) {
        std::fprintf(stderr, "kv-pack-resource: %s does not read back\n", argv[1]);
        return 1;
    }
    // A view of packed's own bytes, so packed has to outlive the write.
    const std::string_view bytes(reinterpret_cast<const char*>(packed.data()), packed.size());
    if (!WriteFileAtomically(argv[2], bytes)) {
        std::fprintf(stderr, "kv-pack-resource: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
