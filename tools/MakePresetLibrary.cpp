// kv-make-preset: writes the factory sound library PRESET.slibkv from the factory sounds that
// the simulated piano holds, so that the shipped library and the piano's memory can never
// disagree. The file is a sound library file: the model "KV", one type section "Sound
// Library" with the 16 factory sounds as edit-buffer dumps, each with the comment "Factory".
//   kv-make-preset <output>

#include "core/files/AtomicWrite.h"
#include "support/piano/KvPianoSound.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kFactorySounds = 16;
constexpr uint32_t kEditBuffer = 0x7F00;

// The library file's little-endian int32 and length-prefixed string.
void PutInt(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void PutString(std::string& out, std::string_view text) {
    out.push_back(static_cast<char>(text.size()));
    out += text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-make-preset <output>\n");
        return 2;
    }
    std::string file;
    PutString(file, "KV");
    PutString(file, "Sound Library");
    PutInt(file, kFactorySounds);
    for (int i = 0; i < kFactorySounds; ++i) {
        const std::vector<uint8_t> dump = kvtest::KvPianoSound::Factory(i).dump(kEditBuffer);
        PutInt(file, static_cast<uint32_t>(dump.size()));
        file.append(dump.begin(), dump.end());
        PutString(file, "Factory");
    }
    if (!WriteFileAtomically(argv[1], file)) {
        std::fprintf(stderr, "kv-make-preset: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
