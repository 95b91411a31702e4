/*
 * Renders printf-style text into a buffer that starts inline and moves to the heap as it grows.
 * Two steps alternate: process copies literal text up to the next conversion and parks that
 * conversion in m_pending, then the writer for the next argument's type renders it at m_pos.
 * Common short forms are written by hand from digit tables, while other accepted ones are rebuilt
 * into a specification for snprintf. Output goes through reserve, which may move the buffer.
 */
#include "core/text/Format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qv {

// Only copies: the source array stays with the caller, so reserve can pass the inline area here
// too. newSize must be at least end - begin.
char* char_realloc(int newSize, const char* begin, const char* end) {
    char* p = new char[static_cast<std::size_t>(newSize)];
    std::copy(begin, end, p);
    return p;
}

wchar_t* char_realloc(int newSize, const wchar_t* begin, const wchar_t* end) {
    wchar_t* p = new wchar_t[static_cast<std::size_t>(newSize)];
    std::copy(begin, end, p);
    return p;
}

void char_dealloc(char* p) {
    delete[] p;
}
void char_dealloc(wchar_t* p) {
    delete[] p;
}

namespace detail {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

constexpr char kPairs[] = "00010203040506070809"
                          "10111213141516171819"
                          "20212223242526272829"
                          "30313233343536373839"
                          "40414243444546474849"
                          "50515253545556575859"
                          "60616263646566676869"
                          "70717273747576777879"
                          "80818283848586878889"
                          "90919293949596979899";

// One division serves four digits: 12345 fails the four tests, becomes 1 with n = 5, and 5 is
// returned. Zero counts as one digit.
int CountDigits(std::uint64_t v) {
    int n = 1;
    for (;;) {
        if (v < 10)
            return n;
        if (v < 100)
            return n + 1;
        if (v < 1000)
            return n + 2;
        if (v < 10000)
            return n + 3;
        v /= 10000;
        n += 4;
    }
}

// Fills the n characters ending at out + n with the digits of v, two at a time.
void FillDigits(char* out, int n, std::uint64_t v) {
    char* p = out + n;
    // For 12345 and n = 5 this writes "45", then "23", and the code below adds "1". n must equal
    // CountDigits(v), since digits are placed from the right and nothing fills a gap on the left.
    while (v >= 100) {
        const auto i = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        *--p = kPairs[i + 1];
        *--p = kPairs[i];
    }
    if (v >= 10) {
        const auto i = static_cast<std::size_t>(v) * 2;
        *--p = kPairs[i + 1];
        *--p = kPairs[i];
    } else {
        *--p = static_cast<char>('0' + v);
    }
}

// Negating after the cast to unsigned keeps the smallest long long defined, whose magnitude does
// not fit a signed 64-bit value.
std::uint64_t Magnitude(long long v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool In(const char* set, char c) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

bool IsConversion(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 128 && char_values[u];
}

// The scratch area of the general path; a conversion keeps at most its size less one characters.
constexpr int kScratchSize = 256;
constexpr int kMostKept = kScratchSize - 1;

// Copies the run of digits at from (a width, or after "." a precision) to spec at n and returns
// where the run ends; null for a number past the int, which the C library refuses. The C library
// works through every character that a width or a precision asks for, and allocates for a long
// precision, though a conversion keeps only kMostKept of them: a larger number is copied as
// kMostKept. The zeros that open the run (a width's "0" flag) are copied as they are.
const char* CopyBoundedNumber(const char* from, const char* end, char* spec, int& n) {
    const char* p = from;
    while (p < end && *p == '0')
        spec[n++] = *p++;
    const char* digits = p;
    std::int64_t value = 0;
    // Stopping at INT_MAX + 1 keeps value * 10 within 64 bits however long the run is, while still
    // marking the number as too large.
    for (; p < end && IsDigit(*p); ++p)
        value = std::min<std::int64_t>(value * 10 + (*p - '0'), std::int64_t{INT_MAX} + 1);
    if (value > INT_MAX)
        return nullptr;
    // A precision of 1000 is written as 255. The replacement has three digits and stands for at
    // least three, so spec gets no longer than the source.
    if (value > kMostKept) {
        const int count = CountDigits(kMostKept);
        FillDigits(spec + n, count, kMostKept);
        n += count;
    } else {
        std::copy(digits, p, spec + n);
        n += static_cast<int>(p - digits);
    }
    return p;
}

} // namespace

const bool char_values[128] = {
    // clang-format off
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
    // clang-format on
};

const std::int32_t POW10[10] = {1,      10,      100,      1000,      10000,
                                100000, 1000000, 10000000, 100000000, 1000000000};

std::string_view itos_len(int value, char* out) {
    const std::uint64_t mag = Magnitude(value);
    const int neg = value < 0 ? 1 : 0;
    if (neg)
        out[0] = '-';
    const int n = CountDigits(mag);
    FillDigits(out + neg, n, mag);
    return {out, static_cast<std::size_t>(n + neg)};
}

// With value -5, width 4 and fill '0', pad is 4 - 1 - 1 = 2 and the result is "-005". A width
// smaller than the number adds nothing and cuts nothing.
std::string_view itos_width(int value, int width, char* out, char fill) {
    const std::uint64_t mag = Magnitude(value);
    const int neg = value < 0 ? 1 : 0;
    const int n = CountDigits(mag);
    const int pad = std::max(0, width - neg - n);
    char* p = out;
    if (neg)
        *p++ = '-';
    std::fill_n(p, pad, fill);
    FillDigits(p + pad, n, mag);
    return {out, static_cast<std::size_t>(neg + pad + n)};
}

std::string itos_rev(int value) {
    char buf[16];
    return std::string(itos_len(value, buf));
}

formatter<char>::fmt_buffer::~fmt_buffer() {
    if (ptr != inline_area)
        char_dealloc(ptr);
}

// Makes room for n more characters and returns the write position without advancing it; the caller
// sets m_pos once it has written. A pointer from an earlier call may dangle after growth. A full
// 256 grows to 512 for one more character, or straight to used + n if that is larger.
char* formatter<char>::reserve(std::size_t n) {
    const std::size_t used = size();
    if (used + n > static_cast<std::size_t>(m_capacity)) {
        const std::size_t want = std::max(static_cast<std::size_t>(m_capacity) * 2, used + n);
        char* fresh = char_realloc(static_cast<int>(want), m_buffer.ptr, m_pos);
        if (m_buffer.ptr != m_buffer.inline_area)
            char_dealloc(m_buffer.ptr);
        m_buffer.ptr = fresh;
        m_pos = fresh + used;
        m_capacity = static_cast<int>(want);
    }
    return m_pos;
}

void formatter<char>::append(const char* text, std::size_t n) {
    // An empty format view may have a null data pointer, which must not reach memcpy.
    if (n == 0)
        return;
    char* p = reserve(n);
    std::memcpy(p, text, n);
    m_pos = p + n;
}

// Runs once before the first argument and again after each one, continuing at m_cur. It returns at
// the first finished conversion, so with no argument left the rest of the format is not copied.
void formatter<char>::process() {
    const char* end = m_format.data() + m_format.size();
    const char* run = m_cur;
    const char* p = m_cur;
    while (p < end) {
        const void* hit = std::memchr(p, '%', static_cast<std::size_t>(end - p));
        if (!hit)
            break;
        p = static_cast<const char*>(hit);
        append(run, static_cast<std::size_t>(p - run));
        if (p + 1 == end) { // a lone "%" at the end is dropped
            m_cur = end;
            return;
        }
        if (p[1] == '%') { // "%%": the second one starts the next literal run
            run = p + 1;
            p += 2;
            continue;
        }
        const char* q = p + 1;
        // The characters passed over here are judged later by the writers. In "%5%d" the scan
        // stops at the second "%", so "%5" is copied as text and "%d" becomes the conversion.
        while (q < end && *q != '%' && !IsConversion(*q))
            ++q;
        if (q == end || *q == '%') { // unfinished: copied as literal text
            run = p;
            p = q;
            continue;
        }
        const auto len = static_cast<std::size_t>(q + 1 - p);
        // At most 15 characters are kept, but m_pendingLen records the full length, so the writers
        // can tell a truncated conversion and print "?".
        std::memcpy(m_pending, p, std::min<std::size_t>(len, 15));
        m_pending[std::min<std::size_t>(len, 15)] = 0;
        m_pendingLen = static_cast<int>(len);
        m_cur = q + 1;
        return;
    }
    append(run, static_cast<std::size_t>(end - run));
    m_cur = end;
}

void formatter<char>::writeInt(long long value) {
    char* p = reserve(21);
    const std::uint64_t mag = Magnitude(value);
    if (value < 0)
        *p++ = '-';
    const int n = CountDigits(mag);
    FillDigits(p, n, mag);
    m_pos = p + n;
}

void formatter<char>::writeInt_Width(int value, int width, char fill) {
    char* p = reserve(static_cast<std::size_t>(std::max(width, 11)));
    m_pos = p + itos_width(value, width, p, fill).size();
}

// Counts four-bit groups first, so zero still gets one digit, then fills from the right. For 255
// and width 4, n is 2 and two zeros go in front, giving "00FF".
void formatter<char>::writeHex(std::uint64_t value, int width) {
    int n = 1;
    for (std::uint64_t v = value >> 4; v; v >>= 4)
        ++n;
    const int total = std::max(n, width);
    char* p = reserve(static_cast<std::size_t>(total));
    std::fill_n(p, total - n, '0');
    char* q = p + total;
    for (int i = 0; i < n; ++i, value >>= 4)
        *--q = kHex[value & 15];
    m_pos = p + total;
}

void formatter<char>::writePointer(const void* address) {
    append("0x", 2);
    writeHex(reinterpret_cast<std::uintptr_t>(address), 8);
}

// Splits the value into a whole part and a rounded fraction, both held as integers. It needs
// decimals from 0 to 9 to index POW10, and a magnitude the caller has bounded so that the whole
// part fits the cast and the 24 reserved characters.
void formatter<char>::writeDouble(double value, int decimals) {
    const double mag = std::fabs(value);
    const std::int64_t pow = POW10[decimals];
    auto whole = static_cast<std::int64_t>(mag);
    auto frac = static_cast<std::int64_t>((mag - static_cast<double>(whole)) * pow + 0.5);
    // Rounding can carry: 1.996 with two decimals gives frac = 100, which becomes 2.00. With no
    // decimals pow is 1, so 2.5 carries to 3.
    if (frac >= pow) {
        ++whole;
        frac = 0;
    }
    char* p = reserve(24);
    if (value < 0)
        *p++ = '-';
    const int n = CountDigits(static_cast<std::uint64_t>(whole));
    FillDigits(p, n, static_cast<std::uint64_t>(whole));
    p += n;
    if (decimals > 0) {
        *p++ = '.';
        const int fn = CountDigits(static_cast<std::uint64_t>(frac));
        std::fill_n(p, decimals - fn, '0');
        FillDigits(p + decimals - fn, fn, static_cast<std::uint64_t>(frac));
        p += decimals;
    }
    m_pos = p;
}

// Hands one argument to snprintf. The conversion is rebuilt from its flags, width and precision
// with the length modifier that matches the argument's class ('i' int, 'l' 64-bit, 'd' double,
// 's' text, 'p' pointer), so the C library never reads an argument of another type; anything
// else ("%n", "*", "$", stray letters) prints "?".
void formatter<char>::writeGeneral(char cls, long long i, double d, const void* p) {
    const char conv = conversion();
    if (conv == 'c') // a character is always passed as int, never as a wide character
        cls = 'i';
    // The callers let through at most 15 characters, so an added 'l' and the terminator bring spec
    // to 17 at most.
    char spec[24];
    int n = 0;
    spec[n++] = '%';
    const char* const last = m_pending + m_pendingLen - 1;
    const char* k = m_pending + 1;
    while (k < last) {
        const char c = *k;
        if (IsDigit(c)) {
            k = CopyBoundedNumber(k, last, spec, n);
            if (k == nullptr)
                return writeUnknown();
            continue;
        }
        // Length modifiers from the format are dropped, except 'h' for an int conversion other
        // than "%c": "%lld" with an int becomes "%d", and "%5d" with a 64-bit argument becomes
        // "%5ld".
        if (In(".-+ #'", c) || (c == 'h' && cls == 'i' && conv != 'c'))
            spec[n++] = c;
        else if (!In("hlLqjzt", c))
            return writeUnknown();
        ++k;
    }
    if (cls == 'l')
        spec[n++] = 'l';
    spec[n++] = (cls == 'p' && conv == 's') ? 'p' : conv;
    spec[n] = 0;
    char scratch[kScratchSize];
    int written = -1;
    if (cls == 'i')
        written = std::snprintf(scratch, sizeof scratch, spec, static_cast<int>(i));
    else if (cls == 'l')
        written = std::snprintf(scratch, sizeof scratch, spec, i);
    else if (cls == 'd')
        written = std::snprintf(scratch, sizeof scratch, spec, d);
    else if (cls == 's')
        written = std::snprintf(scratch, sizeof scratch, spec, static_cast<const char*>(p));
    else
        written = std::snprintf(scratch, sizeof scratch, spec, p);
    if (written < 0)
        return writeUnknown();
    // snprintf returns the length it wanted, which can exceed the scratch area; only the 255
    // characters before the terminator exist.
    append(scratch, std::min<std::size_t>(static_cast<std::size_t>(written), kMostKept));
}

void formatter<char>::writeChar(long long value) {
    const char c = static_cast<char>(value & 0xFF);
    append(&c, 1);
}

// The padded own forms are exactly four characters: "%0Nd", "% Nd", "%NNX" (third a digit),
// "%.Nf".
void formatter<char>::writeInteger(long long value, IntKind kind) {
    if (m_pendingLen == 0)
        return;
    const char cls = kind == IntKind::Long ? 'l' : 'i';
    // This test must come before conversion(), which indexes m_pending by the full length and
    // would read past its 16 characters.
    if (m_pendingLen > 15)
        return writeUnknown();
    // Bare "%d" shows the low 32 bits as signed, so an unsigned 4294967295 prints as -1.
    const auto asInt = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    switch (conversion()) {
    case 'd':
        if (pendingIs(2))
            return writeInt(asInt);
        // "%05d" with -42 gives "-0042"; with "% 5d" the two fill spaces likewise follow the sign.
        if (pendingIs(4) && (m_pending[1] == '0' || m_pending[1] == ' ') && IsDigit(m_pending[2]))
            return writeInt_Width(asInt, m_pending[2] - '0', m_pending[1]);
        return writeGeneral(cls, value, 0, nullptr);
    case 'X':
        return writeHex(static_cast<std::uint64_t>(value),
                        pendingIs(4) && IsDigit(m_pending[2]) ? m_pending[2] - '0' : 0);
    case 'c':
        if (!pendingIs(2))
            return writeGeneral(cls, value, 0, nullptr);
        return writeChar(value);
    case 'b':
        if (!pendingIs(2))
            return writeGeneral(cls, value, 0, nullptr);
        return value ? append("true", 4) : append("false", 5);
    case 's':
        if (!pendingIs(2))
            return;
        if (kind == IntKind::Char)
            return writeChar(value);
        if (kind == IntKind::UChar || kind == IntKind::UShort) {
            append("0x", 2);
            return writeHex(static_cast<std::uint64_t>(value), kind == IntKind::UChar ? 2 : 4);
        }
        return writeInt(value);
    case 'u':
    case 'x':
    case 'o':
        return writeGeneral(cls, value, 0, nullptr);
    default: // f g p, and the floating-point conversions that would misread an integer
        return writeUnknown();
    }
}

void formatter<char>::writeParam(double value) {
    if (m_pendingLen == 0)
        return;
    if (m_pendingLen > 15)
        return writeUnknown();
    switch (conversion()) {
    case 'f':
        // Values at or beyond this bound, infinities and NaN go to snprintf, because writeDouble
        // casts to an integer.
        if (pendingIs(4) && m_pending[1] == '.' && IsDigit(m_pending[2]) &&
            std::fabs(value) < 2147483647.0) // also false for NaN
            return writeDouble(value, m_pending[2] - '0');
        return writeGeneral('d', 0, value, nullptr);
    case 's': {
        if (!pendingIs(2))
            return;
        // The longest "%f" text, for the largest double, is 317 characters with its sign, so 512
        // hold it.
        char scratch[512];
        const int n = std::snprintf(scratch, sizeof scratch, "%f", value);
        return append(scratch, std::min<std::size_t>(static_cast<std::size_t>(n), 511));
    }
    case 'g':
    case 'e':
    case 'E':
    case 'F':
    case 'G':
    case 'a':
    case 'A':
        return writeGeneral('d', 0, value, nullptr);
    default:
        return writeUnknown();
    }
}

void formatter<char>::writeParam(const char* text) {
    if (m_pendingLen == 0)
        return;
    if (m_pendingLen > 15 || !text)
        return writeUnknown();
    const char conv = conversion();
    if (conv == 's' && pendingIs(2))
        return append(text, std::strlen(text));
    if (conv == 'p' && pendingIs(2))
        return writePointer(text);
    // The conversion letter doubles as the class: 's' passes the text on to be read, 'p' only its
    // address.
    if (conv == 's' || conv == 'p')
        return writeGeneral(conv, 0, 0, text);
    return writeUnknown();
}

void formatter<char>::writeParam(const void* pointer) {
    if (m_pendingLen == 0)
        return;
    if (m_pendingLen > 15)
        return writeUnknown();
    const char conv = conversion();
    if (conv != 's' && conv != 'p')
        return writeUnknown();
    if (pendingIs(2))
        return writePointer(pointer);
    return writeGeneral('p', 0, 0, pointer);
}

void formatter<char>::parseParam(std::string_view text) {
    // A string_view need not end in a zero, which strlen and snprintf rely on. The copy adds one;
    // an embedded zero still ends the printed text.
    const std::string terminated(text);
    writeParam(terminated.c_str());
}

} // namespace detail
} // namespace qv
