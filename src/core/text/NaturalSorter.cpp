#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <vector>

namespace {

bool IsAscii(const std::string& text) {
    for (char c : text) {
        if (c & 0x80)
            return false;
    }
    return true;
}

std::string LowerAsciiBytes(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the digit runs at a and b by value, whatever their length, and moves both behind
// their runs. Leading zeros do not count.
int CompareDigitRuns(const char*& a, const char*& b) {
    while (*a == '0')
        ++a;
    while (*b == '0')
        ++b;
    const char* sa = a;
    const char* sb = b;
    while (IsDigit(*a))
        ++a;
    while (IsDigit(*b))
        ++b;
    if (a - sa != b - sb)
        return a - sa < b - sb ? -1 : 1;
    for (; sa != a; ++sa, ++sb) {
        if (*sa != *sb)
            return *sa < *sb ? -1 : 1;
    }
    return 0;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// strcmp_ansi_natural of the folded forms of two texts from a place where every earlier
// character and digit run of both is equal, folding ASCII letters as the bytes are compared.
// Folding leaves ASCII bytes ASCII and lowers only the letters, so a decision reached before
// any non-ASCII byte is the one of the folded forms; at the first non-ASCII byte reached it
// gives up (the caller folds the whole texts).
std::optional<int> CompareFoldedAsciiFrom(const char* a, const char* b) {
    for (;;) {
        if ((*a | *b) & 0x80)
            return std::nullopt;
        if (!*a)
            return *b ? -1 : 0;
        if (!*b)
            return 1;
        const bool da = IsDigit(*a);
        const bool db = IsDigit(*b);
        if (da && db) {
            if (const int c = CompareDigitRuns(a, b))
                return c;
            continue;
        }
        if (da)
            return -1;
        if (db)
            return 1;
        const char ca = LowerAscii(*a);
        const char cb = LowerAscii(*b);
        if (ca != cb)
            return ca - cb;
        ++a;
        ++b;
    }
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;

uint64_t Load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The eight bytes, all below 0x80, with 'A'-'Z' lowered: a byte at or above 'A' and not above
// 'Z' gains 0x20. No sum carries into the next byte.
uint64_t FoldWord(uint64_t word) {
    const uint64_t atLeastA = word + kOnes * (0x80 - 'A');
    const uint64_t aboveZ = word + kOnes * (0x80 - 'Z' - 1);
    return word | ((atLeastA & ~aboveZ & kHigh) >> 2);
}

bool HasZeroByte(uint64_t word) {
    return ((word - kOnes) & ~word & kHigh) != 0;
}

// The whole comparison for ASCII texts. It first passes over the part the two texts have in
// common up to case, eight bytes at a time while it can, which is where sorted names spend
// most of their comparison. Where they first differ, a digit run that reaches that place is
// compared whole from its start (leading zeros and longer runs decide by value, not by the
// differing byte); after a non-digit the place is a boundary that the comparison of the whole
// texts reaches too.
std::optional<int> CompareFoldedAscii(const std::string& a, const std::string& b) {
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    bool differs = false;
    for (; i + 8 <= common; i += 8) {
        const uint64_t x = Load8(pa + i);
        const uint64_t y = Load8(pb + i);
        // Non-ASCII bytes and embedded zero bytes are left to the byte loop. A zero byte of y
        // where x has none is a difference, found below.
        if (((x | y) & kHigh) || HasZeroByte(x))
            break;
        if (x == y)
            continue;
        if (const uint64_t diff = FoldWord(x) ^ FoldWord(y)) {
            // The first differing byte: the lowest of a little-endian load.
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                       : std::countl_zero(diff);
            i += static_cast<size_t>(bit / 8);
            differs = true;
            break;
        }
    }
    for (; !differs; ++i) {
        const char x = pa[i];
        const char y = pb[i];
        if ((x | y) & 0x80)
            return std::nullopt;
        if (x == y) {
            if (!x)
                return 0;
            continue;
        }
        if (LowerAscii(x) != LowerAscii(y))
            break;
    }
    while (i > 0 && IsDigit(pa[i - 1]))
        --i;
    return CompareFoldedAsciiFrom(pa + i, pb + i);
}

} // namespace

std::string to_iansi(const std::string& text) {
    if (IsAscii(text))
        return LowerAsciiBytes(text);
    std::vector<wchar_t> wide(text.size() + 1, L'\0');
    if (std::mbstowcs(wide.data(), text.c_str(), text.size()) == static_cast<std::size_t>(-1))
        return LowerAsciiBytes(text);
    return to_iansi(std::wstring(wide.data()));
}

std::string to_iansi(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    std::mbstate_t state{};
    char encoded[MB_LEN_MAX];
    for (wchar_t c : text) {
        if (c == L'\0')
            break;
        const auto lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        const std::size_t n = std::wcrtomb(encoded, lower, &state);
        if (n == static_cast<std::size_t>(-1))
            break;
        out.append(encoded, n);
    }
    return out;
}

int strcmp_ansi_natural(const char* a, const char* b) {
    if (!*a)
        return *b ? -1 : 0;
    for (;;) {
        if (!*b)
            return 1;
        const bool da = IsDigit(*a);
        const bool db = IsDigit(*b);
        if (da && db) {
            if (const int c = CompareDigitRuns(a, b))
                return c;
        } else if (da) {
            return -1;
        } else if (db) {
            return 1;
        } else {
            const auto ca = static_cast<signed char>(*a);
            const auto cb = static_cast<signed char>(*b);
            if (ca != cb)
                return ca - cb;
            ++a;
            ++b;
        }
        if (!*a)
            return *b ? -1 : 0;
    }
}

bool NaturalSorter::compare(const std::string& a, const std::string& b) const {
    if (a.empty())
        return false;
    if (b.empty())
        return true;
    if (const std::optional<int> c = CompareFoldedAscii(a, b))
        return fromResult(*c);
    return fromResult(strcmp_ansi_natural(to_iansi(a).c_str(), to_iansi(b).c_str()));
}

bool NaturalSorter::compare(const std::wstring& a, const std::wstring& b) const {
    if (a.empty())
        return false;
    if (b.empty())
        return true;
    return fromResult(strcmp_ansi_natural(to_iansi(a).c_str(), to_iansi(b).c_str()));
}
