// Archive: strings, variable-length numbers, 80-bit floats, back-patched sizes and the
// free operators of the value types.
#include "core/values/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>

void Archive::writeVarLength(uint32_t value) {
    // 28 bits make at most four groups of seven, the size of the arrays. 200 splits into 0x48 and
    // 0x01 and is written as 81 48 (hex); 0 still gives one byte.
    value &= 0x0FFFFFFF;
    std::array<uint8_t, 4> bytes{};
    int count = 0;
    do {
        bytes[size_t(count++)] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    // Groups were collected least significant first; all but the last written get bit 7.
    std::array<uint8_t, 4> out{};
    for (int i = 0; i < count; ++i)
        out[size_t(i)] = bytes[size_t(count - 1 - i)] | (i + 1 < count ? 0x80 : 0);
    write(std::span(out.data(), size_t(count)));
}

uint32_t Archive::readVarLength() {
    uint32_t value = 0;
    for (;;) {
        const int b = readByte();
        if (b < 0) {
            // readByte stays put at the end, so the position is moved here to match what readRaw
            // does for missing bytes.
            if (m_mode == Mode::Memory)
                ++m_pos; // the missing byte reads as 0 and ends the number
            return value << 7;
        }
        value = value << 7 | uint32_t(b & 0x7F);
        if (!(b & 0x80))
            return value;
    }
}

void Archive::writeFloat80(double value) {
    std::array<uint8_t, 10> bytes{};
    // Both zeros are stored as ten 0x00 bytes, so the sign of a negative zero is not kept.
    if (value != 0) {
        const bool negative = std::signbit(value);
        int e = 0;
        double fraction = std::frexp(std::fabs(value), &e);
        uint32_t exponent = 0;
        uint32_t high = 0;
        uint32_t low = 0;
        // Infinity and NaN fail the test fraction < 1. Both are stored with the top exponent and
        // an empty mantissa, and read back as infinity.
        if (e > 16384 || !(fraction < 1)) {
            exponent = 0x7FFF;
        } else {
            // frexp gives a fraction from 0.5 up to 1, while the format counts from 1 up to 2,
            // hence 16382 and not the bias 16383. For 1.0, fraction 0.5 and e 1 give exponent
            // 0x3FFF and high 0x80000000.
            int biased = e + 16382;
            if (biased < 0) {
                fraction = std::ldexp(fraction, biased);
                biased = 0;
            }
            exponent = uint32_t(biased);
            const double scaled = std::ldexp(fraction, 32);
            high = static_cast<uint32_t>(std::floor(scaled));
            low = static_cast<uint32_t>(std::floor(std::ldexp(scaled - high, 32)));
        }
        exponent |= negative ? 0x8000 : 0;
        bytes[0] = uint8_t(exponent >> 8);
        bytes[1] = uint8_t(exponent);
        for (int i = 0; i < 4; ++i) {
            bytes[size_t(2 + i)] = uint8_t(high >> (24 - 8 * i));
            bytes[size_t(6 + i)] = uint8_t(low >> (24 - 8 * i));
        }
    }
    write(std::span(bytes.data(), bytes.size()));
}

double Archive::readFloat80() {
    const uint32_t field = readValue(2);
    const uint32_t high = readValue(4);
    const uint32_t low = readValue(4);
    const int exponent = int(field & 0x7FFF);
    const bool negative = (field & 0x8000) != 0;
    if (exponent == 0 && high == 0 && low == 0)
        return 0;
    double value = HUGE_VAL;
    // The mantissa is a 64-bit integer with its point after the top bit: 16414 is 16383 + 31 for
    // the high half and 16446 is 16383 + 63 for the low one. Exponent 0x3FFF with high 0x80000000
    // gives 2^31 * 2^-31 = 1.
    if (exponent != 0x7FFF)
        value =
            std::ldexp(double(high), exponent - 16414) + std::ldexp(double(low), exponent - 16446);
    return negative ? -value : value;
}

void Archive::writeString(std::string_view text) {
    if (m_format == MFC) {
        write_mfc_string(text);
        return;
    }
    // In this layout the text should hold no 0x00 or 0xFF byte: readString stops at the first one
    // and the rest would be taken for the next value.
    write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    *this << uint8_t(0);
}

std::string_view Archive::MfcStringPart(std::string_view text) {
    if (text.size() <= 255)
        return text;
    // Cut before the character that byte 255 belongs to: a UTF-8 continuation byte (10xxxxxx)
    // never starts one, and a character has at most three of them.
    size_t end = 255;
    // If a two-byte character fills bytes 254 and 255, text[255] is a continuation byte and the
    // cut moves to 254. The limit of three steps keeps text that is not UTF-8 from shrinking
    // further.
    for (int back = 0; back < 3 && (uint8_t(text[end]) & 0xC0) == 0x80; ++back)
        --end;
    return text.substr(0, end);
}

void Archive::write_mfc_string(std::string_view text) {
    text = MfcStringPart(text);
    *this << uint8_t(text.size());
    write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Archive::readString() {
    return m_format == MFC ? read_mfc_string() : readText(-1);
}

std::string Archive::read_mfc_string() {
    uint8_t length = 0;
    *this >> length;
    return readText(length);
}

std::string Archive::readText(int count) {
    std::string text;
    if (count == -1) {
        for (int b = readByte(); b >= 0 && b != 0x00 && b != 0xFF; b = readByte())
            text.push_back(char(b));
        return text;
    }
    if (count <= 0)
        return text;
    if (count > remaining())
        m_failed = true; // a length beyond the data: read what is there
    // Reading goes on after the terminator so that the position moves over the whole field: five
    // bytes "ab", 0x00, "cd" give "ab" and leave the position behind "cd".
    bool ended = false;
    for (int i = 0; i < count; ++i) {
        const int b = readByte();
        if (b < 0)
            break;
        ended = ended || b == 0x00 || b == 0xFF;
        if (!ended)
            text.push_back(char(b));
    }
    return text;
}

void Archive::writeText(std::string_view text, int width) {
    if (width < 0) {
        write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        return;
    }
    // With width 5, "abc" gets two zero bytes and "abcdefg" is cut to "abcde" with no terminator.
    text = text.substr(0, size_t(width));
    write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    fill(0, width - int(text.size()));
}

std::string Archive::read_pstring() {
    uint8_t length = 0;
    *this >> length;
    if (length > remaining())
        m_failed = true;
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int b = readByte();
        if (b < 0)
            break;
        text.push_back(char(b));
    }
    // The length byte counts too, so the pad makes the total even: length 4 takes 6 bytes, length
    // 3 takes 4.
    if (length % 2 == 0)
        skip(1);
    return text;
}

void Archive::willPutSize() {
    // The marks form a stack, so blocks can be nested; each putSize closes the innermost open one.
    m_sizeMarks.push_back(pos());
    *this << uint8_t(0) << uint8_t(0) << uint8_t(0) << uint8_t(0);
}

int Archive::patchSize(bool bigEndian) {
    if (m_sizeMarks.empty())
        return 0;
    const int64_t mark = m_sizeMarks.back();
    m_sizeMarks.pop_back();
    const int64_t here = pos();
    // The four size bytes themselves are not counted: a mark at 10 and a position of 30 give 16.
    // The second seek returns to the end of the block so that writing continues there.
    const int count = static_cast<int>(here - mark - 4);
    seek(mark);
    writeNumber(uint32_t(count), 4, bigEndian);
    seek(here);
    return count;
}

int Archive::putSize() {
    return patchSize(true);
}
int Archive::putSizeR() {
    return patchSize(false);
}

void Archive::writePad(int size) {
    if (size <= 0)
        return;
    // Alignment is measured from the start of the archive, not of a block: at position 10 with
    // size 4, two bytes are added. readPad skips the same number only at a position with the same
    // remainder.
    const int64_t rest = pos() % size;
    if (rest != 0)
        fill(0, int(size - rest));
}

void Archive::readPad(int size) {
    if (size <= 0)
        return;
    const int64_t rest = pos() % size;
    if (rest != 0)
        skip(size - rest);
}

Archive& operator<<(Archive& ar, const Buffer& buffer) {
    ar << buffer.size();
    ar.writeData(buffer);
    return ar;
}

Archive& operator>>(Archive& ar, Buffer& buffer) {
    int count = 0;
    ar >> count;
    // A count beyond the data is refused whole, where readData would keep the bytes there are.
    ar.readData(buffer, count > ar.remaining() ? -1 : count);
    return ar;
}

// The order of the fields is part of the stored format and must match operator>>.
Archive& operator<<(Archive& ar, const Date& date) {
    return ar << date.day << date.month << date.year;
}

Archive& operator>>(Archive& ar, Date& date) {
    return ar >> date.day >> date.month >> date.year;
}

Archive& operator<<(Archive& ar, const DateTime& time) {
    return ar << qv::to_simple_string(time);
}

Archive& operator>>(Archive& ar, DateTime& time) {
    time = qv::from_simple_string(ar.readString());
    return ar;
}

Archive& operator<<(Archive& ar, Currency amount) {
    return ar << CurrencyToHundredths(amount);
}

Archive& operator>>(Archive& ar, Currency& amount) {
    int hundredths = 0;
    ar >> hundredths;
    amount = CurrencyFromHundredths(hundredths);
    return ar;
}
