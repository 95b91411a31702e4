/*
 * Packs and unpacks data with zlib and scrambles resource texts with a repeating key. Both
 * directions share RunStream, which collects the output window by window, so the final size need
 * not be known beforehand. StringCompress compresses and then scrambles; StringDecompress must
 * undo these in reverse order.
 */
#include "core/text/Compress.h"

#include <zlib.h>

namespace {

constexpr size_t kWindow = 4096;

void Append(Buffer& out, const uint8_t* bytes, size_t count) {
    out.insert(out.end(), bytes, bytes + count);
}

void Append(std::string& out, const uint8_t* bytes, size_t count) {
    out.append(reinterpret_cast<const char*>(bytes), count);
}

// Runs one zlib step after another, each into a fresh window whose bytes are appended to out,
// until a step reports anything but Z_OK. A step that fails on corrupt data may still have
// produced good bytes before it, and those are kept.
template <typename Output, typename Step>
void RunStream(z_stream& stream, Output& out, Step step) {
    // The end of the stream, a fault and input that runs out each give a result other than Z_OK,
    // so the loop ends in all three cases. Output of 5000 bytes arrives as windows of 4096 and
    // 904.
    int result = Z_OK;
    do {
        uint8_t window[kWindow];
        stream.next_out = window;
        stream.avail_out = kWindow;
        result = step(stream);
        Append(out, window, kWindow - stream.avail_out);
    } while (result == Z_OK);
}

} // namespace

const ScrambleKey kResourceScrambleKey = {0x6B, 0xD2, 0x39, 0xA7, 0x4E, 0x95, 0xC1, 0x2F};

template <typename Input>
Buffer CompressT(Input input) {
    const ByteSpan bytes{reinterpret_cast<const uint8_t*>(input.data()), input.size()};
    Buffer out;
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return out;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    // Z_FINISH fits because the whole input is supplied at once; zlib returns Z_OK as long as it
    // needs more room for output.
    RunStream(stream, out, [](z_stream& s) { return deflate(&s, Z_FINISH); });
    deflateEnd(&stream);
    return out;
}

template <typename Output>
Output DecompressT(ByteSpan input) {
    Output out;
    z_stream stream{};
    if (input.empty() || inflateInit(&stream) != Z_OK)
        return out;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    RunStream(stream, out, [](z_stream& s) { return inflate(&s, Z_NO_FLUSH); });
    inflateEnd(&stream);
    return out;
}

// The header only declares the templates, so just these instantiations can be linked; another type
// needs its own line here.
template Buffer CompressT<ByteSpan>(ByteSpan);
template Buffer CompressT<std::string_view>(std::string_view);
template Buffer DecompressT<Buffer>(ByteSpan);
template std::string DecompressT<std::string>(ByteSpan);

Buffer Compress(ByteSpan bytes) {
    return CompressT(bytes);
}

Buffer Decompress(ByteSpan bytes) {
    return DecompressT<Buffer>(bytes);
}

void ScrambleBytes(MutableByteSpan bytes, const ScrambleKey& key) {
    ScrambleKey used = key;
    // A key byte of 0 would leave its data bytes unchanged. Both directions raise it alike, so
    // scrambling twice still restores the input.
    for (uint8_t& k : used)
        k = k < 2 ? 1 : k;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= used[i % used.size()];
}

Buffer StringCompress(std::string_view text) {
    Buffer out = CompressT(text);
    ScrambleBytes(out);
    return out;
}

std::string StringDecompress(ByteSpan bytes) {
    // Scrambling works in place, so a copy spares the caller's bytes.
    Buffer plain(bytes);
    ScrambleBytes(plain);
    return DecompressT<std::string>(plain);
}
