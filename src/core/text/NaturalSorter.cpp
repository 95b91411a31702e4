#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"

#include <climits>
#include <cstdlib>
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

// strcmp_ansi_natural of the folded forms of two texts, folding ASCII letters as the bytes are
// compared, so a sort makes no folded copies. Folding leaves ASCII bytes ASCII and lowers only
// the letters, so a decision reached before any non-ASCII byte is the one of the folded forms;
// at the first non-ASCII byte reached it gives up (the caller folds the whole texts).
std::optional<int> CompareFoldedAscii(const char* a, const char* b) {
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
    if (const std::optional<int> c = CompareFoldedAscii(a.c_str(), b.c_str()))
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
