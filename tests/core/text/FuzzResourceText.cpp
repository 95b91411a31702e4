#include "core/text/Compress.h"

#include <cstdlib>

// Packed resource bytes from outside: reading them must never crash, and any text must survive
// the pack and read round trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes(data, size);
    (void)StringDecompress(bytes);
    (void)Decompress(bytes);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (StringDecompress(StringCompress(text)) != text)
        std::abort();
    return 0;
}
