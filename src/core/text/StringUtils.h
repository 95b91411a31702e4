#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

template <class T, class A = std::allocator<T>>
using vector = std::vector<T, A>;

// Orders of a NaturalSorter.
inline constexpr int less = 0;
inline constexpr int greater = 1;

namespace detail {
// Set exactly for tab, line feed, vertical tab, form feed, carriage return and space.
extern const bool is_space[256];

inline bool IsSpace(char c) {
    return is_space[static_cast<unsigned char>(c)];
}
} // namespace detail

} // namespace qv

template <class C>
struct vx;

// Static string helpers over std::string. Nothing here fails except string_splitter::next.
template <>
struct vx<char> {
    // Removes white space from both ends.
    static std::string& trim(std::string& text);
    // Removes every c from both ends.
    static std::string& trim(std::string& text, char c);
    // Removes every character of the zero-terminated set from both ends.
    static std::string& trim(std::string& text, const char* set);

    // One string per token, empty tokens kept; an empty text gives no token.
    static qv::vector<std::string> split(std::string_view text, char separator);
    static void split(std::string_view text, char separator, qv::vector<std::string>& out);
    // Splits at every character of separators; an empty set gives the whole text as one token.
    static qv::vector<std::string> split(std::string_view text, std::string_view separators);
    static void split(std::string_view text, std::string_view separators,
                      qv::vector<std::string>& out);

    template <class IsSeparator>
    static void for_each_token_impl(std::string_view text, IsSeparator isSeparator,
                                    qv::vector<std::string>& out) {
        if (text.empty())
            return;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (isSeparator(text[i])) {
                out.emplace_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        out.emplace_back(text.substr(start));
    }

    // Lazy splitter: each next() gives one token. After the last token further calls give it
    // again (done is then set); next() throws std::out_of_range if position lies beyond the text.
    struct string_splitter {
        string_splitter(std::string_view text_, char separator_)
            : text(text_), separator(separator_) {}
        std::string_view next();

        std::string_view text;
        char separator;
        int position = 0;
        bool done = false;
    };

    // The texts with separator between each two of them.
    template <class List>
    static std::string join(const List& list, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                out += separator;
            out += item;
            first = false;
        }
        return out;
    }

    // Exactly width characters: text cut to width or filled on the right (negative width: 0).
    static std::string padded(std::string_view text, int width, char fill);
    // White space to single spaces, both ends trimmed.
    static std::string& simplify(std::string& text);
    // Replaces every occurrence of search, never searching inserted text again; an empty
    // search text changes nothing.
    static std::string& replace(std::string& text, std::string_view search,
                                std::string_view replacement);
    // Everything after the last "." replaced by extension; a name without "." becomes extension.
    static std::string change_ext(std::string_view name, std::string_view extension);
};

namespace qv {

// Same as vx<char>::split with one separator.
qv::vector<std::string> s_to_strings(std::string_view text, char separator);
// Optional "-" and decimal digits, wrapping modulo 2^32; anything else gives 0.
int stoi(std::string_view text);
void remove_all(std::string& text, char c);
// Case-insensitive equality by ASCII folding (a text holding a byte of 0x80 or above keeps
// its capitals).
bool l_iequals(std::string_view a, std::string_view b);
// Position of what in text after ASCII folding, -1 when absent, 0 when what is empty.
int l_ifind(std::string_view text, std::string_view what);
// ASCII-folded text without white space.
std::string l_istring_compact(std::string_view text);
// Equality and search after lower-casing each character by the current locale.
bool w_iequals(std::wstring_view a, std::wstring_view b);
int w_ifind(std::wstring_view text, std::wstring_view what);

namespace detail {
// Lower-cases ASCII capitals unless the text holds a byte of 0x80 or above.
std::string AsciiFold(std::string_view text);
} // namespace detail

} // namespace qv

// The case-folded form used for sorting. ASCII text has its capitals lower-cased; other text is
// lower-cased by the current locale. Text the locale cannot decode is folded by the ASCII rule.
std::string to_iansi(const std::string& text);
std::string to_iansi(const std::wstring& text);
