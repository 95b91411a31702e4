/*
 * Converts between text and numbers, and between plain text and its displayed, XML and URL forms.
 * The number parsers return the caller's default when they reject a text, and the printers build
 * on qv::sprintf or on digit strings. The display functions first turn arbitrary bytes into valid
 * UTF-8 and then flatten them to one line, in that order. The escapers and decoders make a single
 * pass into a new buffer, so nothing they have written is read again.
 */
#include "core/text/TextConv.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Parses the digits as an unsigned magnitude and applies the sign afterwards. Only the start of
// the text must be a number: "12px" gives 12, while leading white space, a "+" or a second "-"
// gives def.
int StringToInt(std::string_view text, bool hex, int def) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::uint32_t magnitude = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    if (ec != std::errc() || end == text.data())
        return def;
    if (negative) {
        // The negative range reaches one further than the positive one: "-2147483648" is accepted,
        // "2147483648" gives def. The negation is done in 64 bits because that magnitude does not
        // fit an int.
        if (magnitude > 2147483648u)
            return def;
        return static_cast<int>(0 - static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647u)
        return def;
    return static_cast<int>(magnitude);
}

double StringToDouble(const std::string& text, double def) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // The whole text must be consumed, so "1.5x" gives def. Comparing with size() rather than
    // looking for a terminator also rejects a text with a zero byte inside.
    if (end == begin || end != begin + text.size())
        return def;
    // A number too large for a double, such as "1e999", comes back from strtod as positive
    // infinity and gives def.
    if (std::isinf(value) && value > 0)
        return def;
    return value;
}

// Pads to the number of digits in largest; the sign is not counted and longer values are not cut.
// With largest 150, 7 gives "007" and -7 gives "-007".
std::string ZeroPaddedInt(int value, int largest) {
    const std::size_t width = std::to_string(static_cast<unsigned>(largest)).size();
    // Negated as unsigned, since the lowest int has no positive counterpart.
    const std::uint32_t mag =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const std::string digits = std::to_string(mag);
    std::string out = value < 0 ? "-" : "";
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    return out + digits;
}

std::string PrintIntWithCommas(long long value) {
    // The "C" locale has an empty separator, in which case a comma is used.
    const char* sep = std::localeconv()->thousands_sep;
    const char separator = sep && *sep ? *sep : ',';
    const std::uint64_t mag =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(mag);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits still to come are a multiple of three: for 1234567
        // before indexes 1 and 4, giving "1,234,567". The test on i keeps 123456 from starting
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

std::string PrintMB(unsigned long long bytes) {
    const double mb = static_cast<double>(bytes) / 1024 / 1024;
    if (mb >= 1024)
        return qv::sprintf("%.2f GB", mb / 1024);
    // Below 0.01 MB, about 10486 bytes, two decimals would show little or nothing, so KB is used:
    // 10240 bytes print as "10.00 KB".
    if (mb >= 0.01)
        return qv::sprintf("%.2f MB", mb);
    return qv::sprintf("%.2f KB", static_cast<double>(bytes) / 1024);
}

// forms is "singular|plural" or just the singular, which then gets an "s". Every count but 1 takes
// the plural, 0 and negative counts included.
std::string PrintNoun(std::string_view forms, int count) {
    if (forms.empty())
        return {};
    // A text that is not empty gives at least one token, so parts[0] exists.
    const auto parts = vx<char>::split(forms, '|');
    if (count == 1)
        return parts[0];
    if (parts.size() >= 2)
        return parts[1];
    return parts[0] + "s";
}

std::string PrintNounCount(std::string_view forms, int count) {
    return qv::sprintf("%d %s", count, PrintNoun(forms, count));
}

bool IsAppGreek() {
    return false;
}

// Keeps what precedes the first "|": "Open|menu" gives "Open". Without one, find returns npos and
// the whole text is kept.
std::string TR(std::string_view text) {
    return std::string(text.substr(0, text.find('|')));
}

namespace {

// The length of the valid UTF-8 sequence that starts the bytes (not empty); 0 when none does:
// a byte that starts no sequence, one cut short, an overlong form, a surrogate or a code point
// past U+10FFFF.
size_t Utf8SequenceAt(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    // The range of the second byte: narrower than a continuation's after some leads.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so they are not accepted as leads.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // The length is tested first, so that at(1) never reads beyond a sequence cut short.
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

// The length of the UTF-8 U+2028 LINE SEPARATOR or U+2029 PARAGRAPH SEPARATOR that starts the
// text, 0 when neither does. A text copied from a web page carries them, and every text layout
// breaks the line there as at a line end.
size_t LineSeparatorAt(std::string_view text) {
    for (const std::string_view separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"})
        if (text.starts_with(separator))
            return separator.size();
    return 0;
}

} // namespace

// Keeps valid UTF-8 and converts each other byte as Latin-1, so a text mixing both stays readable.
// The result is valid UTF-8 without zero bytes.
std::string ShownAsUtf8(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        const size_t valid = Utf8SequenceAt(bytes);
        // Tested before valid, because a zero byte is itself a valid one-byte sequence. It becomes
        // U+FFFD.
        if (byte == 0) {
            shown += "\xEF\xBF\xBD";
        } else if (valid > 0) {
            shown += bytes.substr(0, valid);
        } else {
            // Only bytes of 0x80 and above get here, and each fits a two-byte sequence: E9 becomes
            // C3 A9.
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
        // After an invalid byte only that byte is skipped, so a valid sequence right behind it is
        // still recognised.
        bytes.remove_prefix(valid > 0 ? valid : 1);
    }
    return shown;
}

std::string BytesOnOneLine(std::string_view bytes) {
    std::string line;
    line.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (const size_t length = LineSeparatorAt(bytes.substr(i))) {
            line += ' ';
            // The loop adds the last step, so the three bytes of a separator become one space.
            i += length - 1;
        } else {
            line += byte < 0x20 || byte == 0x7F ? ' ' : bytes[i];
        }
    }
    return line;
}

// A zero byte shows as U+FFFD here, whereas BytesOnOneLine alone would make it a space.
std::string ShownOnOneLine(std::string_view bytes) {
    // Decided on the readable form, where every byte E2 leads a sequence: a Latin-1 text's lone
    // E2 has become the letter U+00E2 there and stays one.
    return BytesOnOneLine(ShownAsUtf8(bytes));
}

// Appends to what out holds. text must not point into out, as the reserve may move its buffer.
void AppendXmlEscaped(std::string& out, std::string_view text, XmlEscapes escapes) {
    out.reserve(out.size() + text.size());
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '%' && escapes.percent)
            out += "%%";
        else if (c == '"' && escapes.quotes)
            out += "&quot;";
        else if (c == '\'' && escapes.quotes)
            out += "&#39;";
        else if (static_cast<unsigned char>(c) < 0x20 && escapes.controls)
            out += ' ';
        else
            out += c;
    }
}

std::string XmlEscaped(std::string_view text, XmlEscapes escapes) {
    std::string out;
    AppendXmlEscaped(out, text, escapes);
    return out;
}

std::string& Webify(std::string& text) {
    text = XmlEscaped(text, {.percent = true, .quotes = true});
    return text;
}

// Decodes each position once, so "&amp;lt;" becomes "&lt;" and not "<". In "%%%" the first two
// give one "%" and the third is copied.
std::string& Unwebify(std::string& text) {
    struct Escape {
        std::string_view code;
        char plain;
    };
    static constexpr Escape kEscapes[] = {
        {"%%", '%'}, {"&amp;", '&'}, {"&gt;", '>'}, {"&lt;", '<'}};
    std::string out;
    out.reserve(text.size());
    const std::string_view in(text);
    for (std::size_t i = 0; i < in.size();) {
        bool decoded = false;
        for (const auto& e : kEscapes) {
            if (in.substr(i, e.code.size()) == e.code) {
                out += e.plain;
                i += e.code.size();
                decoded = true;
                break;
            }
        }
        if (!decoded)
            out += in[i++];
    }
    text = std::move(out);
    return text;
}

std::string UrlEncoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        // A space becomes "%20" and a "+" is escaped as well, which matters because UrlDecoded
        // reads a bare "+" as a space.
        if (unreserved)
            out += c;
        else
            out += qv::sprintf("%%%02X", static_cast<unsigned char>(c));
    }
    return out;
}

std::string UrlDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Positions past the end count as 0, so a "%" that ends the text gives a zero byte.
            const auto digit = [&](std::size_t k) {
                return k < text.size() ? qv::detail::hex_values[static_cast<unsigned char>(text[k])]
                                       : 0;
            };
            out += static_cast<char>(digit(i + 1) * 16 + digit(i + 2));
            // Skips the two digits, or as many characters as are left.
            i += std::min<std::size_t>(2, text.size() - i - 1);
        } else {
            out += c;
        }
    }
    return out;
}

// Splits the mask into literal strings and the lengths of placeholder runs, in order: "ab##c" with
// '#' gives "ab", 2, "c". Neighbouring tokens are never of the same kind, and an empty mask gives
// none.
std::vector<MaskToken> ParseMaskedString(std::string_view mask, char placeholder) {
    std::vector<MaskToken> tokens;
    MaskToken current = std::string();
    const auto pushCurrent = [&] {
        // current starts as an empty string, which must not become a token when the mask is empty
        // or begins with a placeholder.
        if (const auto* s = std::get_if<std::string>(&current); !s || !s->empty())
            tokens.push_back(std::move(current));
    };
    for (char c : mask) {
        if (c == placeholder) {
            if (auto* n = std::get_if<int>(&current)) {
                ++*n;
                continue;
            }
            pushCurrent();
            current = 1;
        } else {
            if (auto* s = std::get_if<std::string>(&current)) {
                *s += c;
                continue;
            }
            // current is a count here, so it is at least 1 and needs no test for emptiness.
            tokens.push_back(std::move(current));
            current = std::string(1, c);
        }
    }
    pushCurrent();
    return tokens;
}
