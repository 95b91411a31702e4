#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Folded texts, filled on first use and never emptied: repeated sorts of the same names only
// look them up. Values are never changed once inserted and unordered_map keeps references to
// them valid, so a reference may be used after the lock is released.
struct iansi_cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::string> string_cache;
    std::unordered_map<std::wstring, std::string> wstring_cache;
};

iansi_cache& Cache() {
    // Never destroyed, so a worker thread that sorts during exit finds it alive.
    static auto* cache = new iansi_cache;
    return *cache;
}

template <class Map, class Key>
const std::string& Folded(Map& map, const Key& key) {
    auto& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = map.find(key); it != map.end())
            return it->second;
    }
    std::string folded = to_iansi(key);
    std::lock_guard lock(cache.mutex);
    return map.try_emplace(key, std::move(folded)).first->second;
}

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
    auto& cache = Cache();
    const std::string& fa = Folded(cache.string_cache, a);
    const std::string& fb = Folded(cache.string_cache, b);
    return fromResult(strcmp_ansi_natural(fa.c_str(), fb.c_str()));
}

bool NaturalSorter::compare(const std::wstring& a, const std::wstring& b) const {
    if (a.empty())
        return false;
    if (b.empty())
        return true;
    auto& cache = Cache();
    const std::string& fa = Folded(cache.wstring_cache, a);
    const std::string& fb = Folded(cache.wstring_cache, b);
    return fromResult(strcmp_ansi_natural(fa.c_str(), fb.c_str()));
}
