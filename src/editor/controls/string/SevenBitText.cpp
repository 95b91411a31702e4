/*
 * Reduces UTF-8 text to 7-bit characters, taking it one sequence at a time and judging each by its
 * lead byte alone.
 */
#include "editor/controls/string/SevenBitText.h"

namespace {

// The bytes that follow a UTF-8 lead byte (the old five- and six-byte forms included).
size_t FollowingBytes(unsigned char lead) {
    if (lead >= 0xFC)
        return 5;
    if (lead >= 0xF8)
        return 4;
    if (lead >= 0xF0)
        return 3;
    if (lead >= 0xE0)
        return 2;
    return 1;
}

} // namespace

std::string ToSevenBit(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (c >= 0xC0) {
            out += '?';
            // The bytes skipped aren't checked. In a cut-off sequence the index passes the end,
            // which the loop condition handles: a lone 0xE2 moves it from 0 to 3 and the result is
            // "?".
            i += 1 + FollowingBytes(c);
        } else {
            break;
        }
    }
    return out;
}

bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c <= 0x7E;
}

std::string_view CutTrailingSpaces(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}
