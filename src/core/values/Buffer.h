#pragma once

#include "core/files/FileLimits.h"

#include <absl/container/inlined_vector.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

// A run of raw bytes with sixteen bytes inline, so that short MIDI messages never touch the heap.
// Positions, lengths and the size are int; a length of -1 means "up to the end". No accessor
// reports an error: reads outside the data give 0, an empty text or an empty view, and stores
// outside the data write nothing. Multi-byte numbers are big-endian; the _R forms little-endian.
class Buffer : public absl::InlinedVector<uint8_t, 16> {
public:
    using Base = absl::InlinedVector<uint8_t, 16>;
    using Base::Base;

    Buffer() = default;
    explicit Buffer(ByteSpan bytes) : Base(bytes.begin(), bytes.end()) {}

    int size() const { return static_cast<int>(Base::size()); }
    void resize(int count, uint8_t fill = 0);
    void reserve(int count);

    // The view of length bytes from pos; empty when pos is outside the data; a length of -1
    // or one past the end gives the bytes up to the end.
    ByteSpan subspan(int pos, int length = -1) const;
    MutableByteSpan subspan(int pos, int length = -1);

    // Copies as many bytes from pos as both sides hold; nothing when pos is outside.
    void read(int pos, MutableByteSpan out) const;
    // Copies the bytes to pos, growing the buffer (new bytes 0) when they reach past the end.
    void write(int pos, ByteSpan in);

    // The bytes from pos up to the first 0x00 or 0xFF.
    std::string readText(int pos, int length = -1) const;
    // Copies the text over existing data from pos; never grows the buffer.
    void writeText(int pos, std::string_view text);

    uint16_t readWORD(int pos) const;
    uint32_t readUINT(int pos) const;
    uint16_t readWORD_R(int pos) const;
    uint32_t readUINT_R(int pos) const;
    void writeWORD(int pos, uint16_t value);
    void writeUINT(int pos, uint32_t value);
    void writeWORD_R(int pos, uint16_t value);
    void writeUINT_R(int pos, uint32_t value);

    // Hex byte text: "F0 43 10"; fields are split at every single space, an empty field is 00
    // and a field keeps the value of its last two digits; other characters count as 0.
    void fromString(std::string_view text);
    // Hex byte text of the first limit bytes (all when limit < 0), "..." when bytes were left out.
    std::string toString(int limit = -1) const;
    // Compact hex text: "F04310".
    void fromCompactString(std::string_view text);
    std::string toCompactString() const;

    // The whole file becomes the contents; a file that cannot be read, or one of more than
    // maxSize bytes (the bound of its kind, see FileLimits.h), leaves the buffer as it was.
    // Returns whether the file was read.
    bool fromFile(const std::string& path, uint64_t maxSize = FileLimit::Whole);
    // Writes all bytes as the whole file through WriteFileAtomically; false when that failed
    // (the old file then stays whole), with the system's words for it in reason when given.
    bool toFile(const std::string& path, std::string* reason = nullptr) const;
};

// The bytes of the view up to the first 0x00 or 0xFF.
std::string ReadText(ByteSpan view);
// Copies the text to the start of the view; bytes that do not fit are dropped.
void WriteText(MutableByteSpan view, std::string_view text);
// Big-endian value of all bytes of the view (with more than four bytes the last four count).
uint32_t ReadValue(ByteSpan view);
// Little-endian value of the view (with more than four bytes the first four count).
uint32_t ReadValueR(ByteSpan view);
// Fills the whole view with the value big-endian; bytes further than four from the end are 0.
void WriteValue(MutableByteSpan view, uint32_t value);
// Fills the whole view with the value little-endian; bytes after the fourth are 0.
void WriteValueR(MutableByteSpan view, uint32_t value);

std::string PrintBufferWithLimit(ByteSpan view, int limit);
std::string PrintCompactBuffer(ByteSpan view);
std::string PrintBuffer(ByteSpan view);
