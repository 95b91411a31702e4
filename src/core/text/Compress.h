#pragma once

#include "core/values/Buffer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The zlib stream of the input (zlib format, default level). Never fails short of memory.
template <typename Input>
Buffer CompressT(Input input);
// The bytes inflated from a zlib stream, up to its end. Bad or cut input gives what could be
// inflated before the fault (possibly nothing); no error is reported.
template <typename Output>
Output DecompressT(ByteSpan input);

Buffer Compress(ByteSpan bytes);
Buffer Decompress(ByteSpan bytes);

// The resource scramble key; it repeats every 8 bytes.
using ScrambleKey = std::array<uint8_t, 8>;
extern const ScrambleKey kResourceScrambleKey;

// Combines byte i with key byte i % 8 by exclusive-or (a key byte below 2 counts as 1), in
// place. Applying it twice gives the input back.
void ScrambleBytes(MutableByteSpan bytes, const ScrambleKey& key = kResourceScrambleKey);

// The scrambled resource text of a text: its zlib stream, scrambled with the resource key.
Buffer StringCompress(std::string_view text);
// The text of a scrambled resource text. Empty input gives an empty text; bytes made another
// way give an empty or partial text.
std::string StringDecompress(ByteSpan bytes);
