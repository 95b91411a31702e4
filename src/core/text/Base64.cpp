/*
 * Converts bytes to Base64 and back, in the standard and the URL alphabet. The encoder turns three
 * bytes into four characters; the decoder takes groups of four through one table that knows both
 * alphabets, so it need not be told which was used. Malformed text ends in a std::runtime_error.
 * The other functions only choose the alphabet and the line breaks.
 */
#include "core/text/TextConv.h"

#include "core/values/Buffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Both marks are negative so that they cannot clash with the digit values 0 to 63.
constexpr int kInvalid = -1;
constexpr int kPadding = -2;

// Value of each character in either alphabet, kPadding for "=" and ".", else kInvalid.
constexpr auto MakeDecodeTable() {
    std::array<int, 256> t{};
    for (auto& v : t)
        v = kInvalid;
    // The alphabets differ only in their last two characters, so "+" and "-" both get 62, "/" and
    // "_" both 63.
    for (int i = 0; i < 64; ++i) {
        t[static_cast<unsigned char>(kStandard[i])] = i;
        t[static_cast<unsigned char>(kUrl[i])] = i;
    }
    t['='] = kPadding;
    t['.'] = kPadding;
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

[[noreturn]] void Invalid() {
    throw std::runtime_error("Input is not valid base64-encoded data.");
}

// Breaks stand only between pieces, not at the end: 130 characters at 64 give lines of 64, 64 and
// 2. The width must not be 0.
std::string WithLineBreaks(const std::string& text, std::size_t every) {
    std::string out;
    out.reserve(text.size() + text.size() / every);
    for (std::size_t i = 0; i < text.size(); i += every) {
        if (i > 0)
            out += '\n';
        out.append(text, i, every);
    }
    return out;
}

// Decodes one group of up to four characters; padding ends the data of the group.
void DecodeGroup(std::string_view group, std::string& out) {
    std::uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : group) {
        const int v = kDecode[static_cast<unsigned char>(c)];
        // Data after padding within one group, as in "TQ=A", is an error.
        if (v == kInvalid || (padded && v != kPadding))
            Invalid();
        if (v == kPadding) {
            padded = true;
            continue;
        }
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        ++count;
    }
    // A single character carries 6 bits, too few for a byte.
    if (count == 1)
        Invalid();
    if (count == 0)
        return;
    // Moves a short group to the top of the 24 bits, so the bytes are always taken from the same
    // places. "TWE=" has three digits (19, 22, 4), is shifted by 6 and yields the two bytes "Ma".
    bits <<= 6 * (4 - count);
    out += static_cast<char>(bits >> 16);
    if (count >= 3)
        out += static_cast<char>(bits >> 8 & 0xFF);
    if (count == 4)
        out += static_cast<char>(bits & 0xFF);
}

} // namespace

std::string base64_encode(const unsigned char* bytes, std::size_t length, bool url) {
    const char* alphabet = url ? kUrl : kStandard;
    const char pad = url ? '.' : '=';
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        // The last group may have one or two bytes; the missing ones count as zero bits and their
        // characters become padding. "M" (0x4D) gives "TQ==".
        const std::size_t n = std::min<std::size_t>(3, length - i);
        std::uint32_t bits = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1)
            bits |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            bits |= bytes[i + 2];
        out += alphabet[bits >> 18 & 63];
        out += alphabet[bits >> 12 & 63];
        out += n > 1 ? alphabet[bits >> 6 & 63] : pad;
        out += n > 2 ? alphabet[bits & 63] : pad;
    }
    return out;
}

std::string base64_encode(std::string_view bytes, bool url) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), url);
}

std::string base64_encode_pem(std::string_view bytes) {
    return WithLineBreaks(base64_encode(bytes), 64);
}

std::string base64_encode_mime(std::string_view bytes) {
    return WithLineBreaks(base64_encode(bytes), 76);
}

std::string base64_decode(std::string_view text, bool removeLineBreaks) {
    // Declared outside the block because text becomes a view of it and is read until the end.
    std::string joined;
    if (removeLineBreaks) {
        joined.reserve(text.size());
        for (char c : text) {
            // Only LF is dropped; a CR stays and makes the decoding throw.
            if (c != '\n')
                joined += c;
        }
        text = joined;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    // Each group stands alone, so padding may occur before the end ("TQ==TQ==" gives "MM") and the
    // last group may be shorter than four.
    for (std::size_t i = 0; i < text.size(); i += 4)
        DecodeGroup(text.substr(i, 4), out);
    return out;
}

std::string EncodeBase64(const Buffer& bytes) {
    return base64_encode(bytes.data(), static_cast<std::size_t>(bytes.size()), false);
}

std::string EncodeBase64(const std::string& bytes) {
    return base64_encode(bytes, false);
}

std::string DecodeBase64(const std::string& text) {
    return base64_decode(text, false);
}
