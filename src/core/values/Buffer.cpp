/*
 * Implements raw byte storage with clipped views, number and text access, and hex conversion.
 * Numeric and text accessors take a view from subspan, which does the range check once; the free
 * functions then work on that view without knowing its position. write checks pos itself, because
 * it may grow the data. The printing methods pass the buffer as a view to the Print functions.
 */
#include "core/values/Buffer.h"

#include "core/text/TextConv.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of one hexadecimal digit; any other character counts as 0.
int HexValue(char c) {
    // The cast keeps a char above 0x7F from becoming a negative index where char is signed.
    return qv::detail::hex_values[static_cast<unsigned char>(c)];
}

void AppendHexPair(std::string& out, uint8_t byte) {
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
}

} // namespace

void Buffer::resize(int count, uint8_t fill) {
    Base::resize(static_cast<size_t>(std::max(count, 0)), fill);
}

void Buffer::reserve(int count) {
    Base::reserve(static_cast<size_t>(std::max(count, 0)));
}

ByteSpan Buffer::subspan(int pos, int length) const {
    if (pos < 0 || pos >= size())
        return {};
    const int left = size() - pos;
    // Comparing with left instead of adding pos and length avoids int overflow. With 10 bytes, pos
    // 8 and length 4, left is 2 and the view holds two bytes.
    const int count = (length < 0 || length > left) ? left : length;
    return ByteSpan(data() + pos, static_cast<size_t>(count));
}

MutableByteSpan Buffer::subspan(int pos, int length) {
    // std::as_const selects the const overload, which does the range check; without it this method
    // would call itself forever.
    const ByteSpan view = std::as_const(*this).subspan(pos, length);
    return MutableByteSpan(data() + (view.empty() ? 0 : pos), view.size());
}

void Buffer::read(int pos, MutableByteSpan out) const {
    const ByteSpan from = subspan(pos);
    const size_t count = std::min(from.size(), out.size());
    if (count > 0)
        std::memcpy(out.data(), from.data(), count);
}

void Buffer::write(int pos, ByteSpan in) {
    if (pos < 0 || in.empty())
        return;
    const int64_t end = int64_t{pos} + static_cast<int64_t>(in.size());
    // Writing 3 bytes at 6 into a 4-byte buffer gives end 9: bytes 4 and 5 become 0 and the copy
    // fills 6 to 8.
    if (end > size())
        resize(static_cast<int>(end), 0);
    std::memcpy(data() + pos, in.data(), in.size());
}

std::string Buffer::readText(int pos, int length) const {
    return ReadText(subspan(pos, length));
}

void Buffer::writeText(int pos, std::string_view text) {
    WriteText(subspan(pos), text);
}

uint16_t Buffer::readWORD(int pos) const {
    // At the last byte the view holds just one byte, so F0 43 read at 1 gives 0x0043.
    return static_cast<uint16_t>(ReadValue(subspan(pos, 2)));
}

uint32_t Buffer::readUINT(int pos) const {
    return ReadValue(subspan(pos, 4));
}

uint16_t Buffer::readWORD_R(int pos) const {
    return static_cast<uint16_t>(ReadValueR(subspan(pos, 2)));
}

uint32_t Buffer::readUINT_R(int pos) const {
    return ReadValueR(subspan(pos, 4));
}

void Buffer::writeWORD(int pos, uint16_t value) {
    // A view clipped to one byte receives the low byte: 0x1234 at the last position stores 34.
    WriteValue(subspan(pos, 2), value);
}

void Buffer::writeUINT(int pos, uint32_t value) {
    WriteValue(subspan(pos, 4), value);
}

void Buffer::writeWORD_R(int pos, uint16_t value) {
    WriteValueR(subspan(pos, 2), value);
}

void Buffer::writeUINT_R(int pos, uint32_t value) {
    WriteValueR(subspan(pos, 4), value);
}

void Buffer::fromString(std::string_view text) {
    clear();
    // Without this return the final push_back would turn an empty text into one 00 byte.
    if (text.empty())
        return;
    unsigned value = 0;
    for (const char c : text) {
        if (c == ' ') {
            push_back(static_cast<uint8_t>(value));
            value = 0;
        } else {
            // Masking at every step drops older digits: "123" runs through 01, 12 and 23.
            value = (value * 16 + static_cast<unsigned>(HexValue(c))) & 0xFF;
        }
    }
    // No space follows the last field, so it is stored here; a trailing space, as in "F0 ",
    // therefore adds a 00.
    push_back(static_cast<uint8_t>(value));
}

std::string Buffer::toString(int limit) const {
    return PrintBufferWithLimit(*this, limit);
}

void Buffer::fromCompactString(std::string_view text) {
    clear();
    reserve(static_cast<int>((text.size() + 1) / 2));
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = HexValue(text[i]);
        // An odd last digit stands alone as a low digit: "F04" gives F0 04.
        if (i + 1 < text.size())
            value = value * 16 + HexValue(text[i + 1]);
        push_back(static_cast<uint8_t>(value));
    }
}

std::string Buffer::toCompactString() const {
    return PrintCompactBuffer(*this);
}

std::string ReadText(ByteSpan view) {
    const auto end =
        std::find_if(view.begin(), view.end(), [](uint8_t b) { return b == 0x00 || b == 0xFF; });
    return std::string(view.begin(), end);
}

void WriteText(MutableByteSpan view, std::string_view text) {
    const size_t count = std::min(view.size(), text.size());
    if (count > 0)
        std::memcpy(view.data(), text.data(), count);
}

uint32_t ReadValue(ByteSpan view) {
    uint32_t value = 0;
    for (const uint8_t b : view)
        value = (value << 8) + b;
    return value;
}

uint32_t ReadValueR(ByteSpan view) {
    uint32_t value = 0;
    const size_t count = std::min<size_t>(view.size(), 4);
    for (size_t i = 0; i < count; ++i)
        value |= uint32_t{view[i]} << (8 * i);
    return value;
}

void WriteValue(MutableByteSpan view, uint32_t value) {
    const size_t n = view.size();
    // Filling from the end puts the low byte last. The i < 4 test also keeps the shift below 32,
    // the width of value, where shifting is still defined.
    for (size_t i = 0; i < n; ++i)
        view[n - 1 - i] = i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
}

void WriteValueR(MutableByteSpan view, uint32_t value) {
    for (size_t i = 0; i < view.size(); ++i)
        view[i] = i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
}

std::string PrintBufferWithLimit(ByteSpan view, int limit) {
    if (view.empty())
        return {};
    const size_t count =
        (limit < 0 || static_cast<size_t>(limit) > view.size()) ? view.size() : size_t(limit);
    std::string text;
    // Two digits and a separator per byte, plus room for the dots.
    text.reserve(count * 3 + 3);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text.push_back(' ');
        AppendHexPair(text, view[i]);
    }
    if (count < view.size())
        text += "...";
    return text;
}

std::string PrintCompactBuffer(ByteSpan view) {
    std::string text;
    text.reserve(view.size() * 2);
    for (const uint8_t b : view)
        AppendHexPair(text, b);
    return text;
}

std::string PrintBuffer(ByteSpan view) {
    return PrintBufferWithLimit(view, -1);
}
