/*
 * Helpers that trim, split, rewrite, parse and compare text one character at a time. The trims
 * share one template that takes a test for what to drop, and the eager splits share the token loop
 * in the header, while string_splitter carries its position from call to call. Case-insensitive
 * comparison and search work on folded copies. Both folds replace characters one for one, so
 * lengths and positions in a copy hold for the caller's text too.
 */
#include "core/text/StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <stdexcept>

namespace qv::detail {

// Entries not listed are zero, so bytes of 0x80 and above never count as space and trimming cannot
// cut into a multi-byte UTF-8 character.
const bool is_space[256] = {
    // clang-format off
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1,
    // clang-format on
};

std::string AsciiFold(std::string_view text) {
    std::string out(text);
    // All or nothing: one byte with the high bit set returns the whole text with its capitals, so
    // "ABC" becomes "abc" but "ABC\xC3\x89" stays as it is.
    if (std::any_of(out.begin(), out.end(), [](char c) { return (c & 0x80) != 0; }))
        return out;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace qv::detail

namespace {

template <class Pred>
std::string& TrimIf(std::string& text, Pred drop) {
    std::size_t end = text.size();
    while (end > 0 && drop(text[end - 1]))
        --end;
    // Bounded by end, so a text made up only of dropped characters stops at 0 and comes out empty.
    std::size_t begin = 0;
    while (begin < end && drop(text[begin]))
        ++begin;
    // The tail goes first, because erasing the front would shift the position held in end.
    text.erase(end);
    text.erase(0, begin);
    return text;
}

std::wstring WideLower(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

} // namespace

std::string& vx<char>::trim(std::string& text) {
    return TrimIf(text, qv::detail::IsSpace);
}

std::string& vx<char>::trim(std::string& text, char c) {
    return TrimIf(text, [c](char x) { return x == c; });
}

std::string& vx<char>::trim(std::string& text, const char* set) {
    // strchr also finds the terminator of the set, so without the test for 0 a zero byte in the
    // text would be trimmed with any set.
    return TrimIf(text, [set](char x) { return x != 0 && std::strchr(set, x) != nullptr; });
}

qv::vector<std::string> vx<char>::split(std::string_view text, char separator) {
    qv::vector<std::string> out;
    split(text, separator, out);
    return out;
}

// Tokens are appended; what out already holds stays.
void vx<char>::split(std::string_view text, char separator, qv::vector<std::string>& out) {
    for_each_token_impl(
        text, [separator](char c) { return c == separator; }, out);
}

qv::vector<std::string> vx<char>::split(std::string_view text, std::string_view separators) {
    qv::vector<std::string> out;
    split(text, separators, out);
    return out;
}

void vx<char>::split(std::string_view text, std::string_view separators,
                     qv::vector<std::string>& out) {
    for_each_token_impl(
        text, [separators](char c) { return separators.find(c) != std::string_view::npos; }, out);
}

// done is set by the same call that returns the last token, so a caller must use the token before
// testing it. "a," gives "a", then an empty token with done set. Unlike split, an empty text gives
// one empty token.
std::string_view vx<char>::string_splitter::next() {
    const auto pos = static_cast<std::size_t>(position);
    if (position < 0 || pos > text.size())
        throw std::out_of_range("string_splitter: position beyond the text");
    if (pos == text.size()) {
        done = true;
        return {};
    }
    const std::size_t found = text.find(separator, pos);
    if (found == std::string_view::npos) {
        done = true;
        return text.substr(pos);
    }
    position = static_cast<int>(found + 1);
    return text.substr(pos, found - pos);
}

std::string vx<char>::padded(std::string_view text, int width, char fill) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    std::string out(text.substr(0, w));
    out.resize(w, fill);
    return out;
}

std::string& vx<char>::simplify(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // White space is written only as ' ', so looking for that one character at the end of out
        // is enough to detect a run. "\t a \n b" becomes " a b" here, and the final trim gives "a
        // b".
        if (!qv::detail::IsSpace(c))
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    text = std::move(out);
    return trim(text);
}

std::string& vx<char>::replace(std::string& text, std::string_view search,
                               std::string_view replacement) {
    // An empty search text is found at every position, so the loop below would not end.
    if (search.empty())
        return text;
    std::size_t pos = 0;
    while ((pos = text.find(search, pos)) != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        // Steps over the inserted text; replacing "a" with "aa" would otherwise go on for ever.
        pos += replacement.size();
    }
    return text;
}

std::string vx<char>::change_ext(std::string_view name, std::string_view extension) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(extension);
    // The dot is kept, so extension comes without one: "a.b.txt" with "png" gives "a.b.png".
    std::string out(name.substr(0, dot + 1));
    out += extension;
    return out;
}

namespace qv {

qv::vector<std::string> s_to_strings(std::string_view text, char separator) {
    return vx<char>::split(text, separator);
}

int stoi(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return 0;
    // Unsigned, so that overflow wraps instead of being undefined: "4294967297" gives 1.
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (negative)
        value = 0 - value;
    return static_cast<int>(value);
}

void remove_all(std::string& text, char c) {
    std::erase(text, c);
}

bool l_iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && detail::AsciiFold(a) == detail::AsciiFold(b);
}

int l_ifind(std::string_view text, std::string_view what) {
    if (what.empty())
        return 0;
    // what is folded by itself, so each side keeps or loses its capitals according to its own
    // bytes.
    const std::size_t pos = detail::AsciiFold(text).find(detail::AsciiFold(what));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string l_istring_compact(std::string_view text) {
    std::string out = detail::AsciiFold(text);
    std::erase_if(out, detail::IsSpace);
    return out;
}

bool w_iequals(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && WideLower(a) == WideLower(b);
}

int w_ifind(std::wstring_view text, std::wstring_view what) {
    if (what.empty())
        return 0;
    const std::size_t pos = WideLower(text).find(WideLower(what));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

} // namespace qv
