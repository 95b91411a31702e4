/*
 * Converts colours and fonts to and from their settings forms, where reading replaces malformed
 * font text with a fallback instead of failing.
 */
#include "ui/app/ProfileForms.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"

#include <charconv>
#include <optional>

namespace {

// An optional "-" and decimal digits, all of the text; nothing for anything else, also for a
// number out of the int range.
std::optional<int> ParseDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    // from_chars reads a leading "-" itself, so it gets the whole text, not just the digits. It
    // also reports a number too large for int, which the digit check lets through.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

int ProfileColorValue(Color c) {
    return int(c.value() >> 8);
}

Color ColorFromProfileValue(int value) {
    // The cast comes before the shift to keep it unsigned: 0x00332211 becomes 0x332211FF, the low
    // byte being full alpha.
    return Color::fromValue(uint32_t(value) << 8 | 0xFF);
}

std::string FontProfileText(const ui::Font& font) {
    return qv::sprintf("%s;%d;%d", font.family, font.size, font.weight);
}

ui::Font ParseFontProfileText(std::string_view text, const ui::Font& fallback) {
    if (text.empty())
        return fallback;
    const qv::vector<std::string> parts = qv::s_to_strings(text, ';');
    if (parts.size() != 3)
        return fallback;
    // An unreadable size turns into 0 and is then rejected together with zero and negative ones.
    const int size = ParseDecimal(parts[1]).value_or(0);
    if (parts[0].empty() || size <= 0)
        return fallback;
    int weight = ParseDecimal(parts[2]).value_or(400);
    if (weight == 0)
        weight = 400;
    else if (weight == 1)
        weight = 700;
    const std::string face = parts[0].starts_with('.') ? DefaultFontFace() : parts[0];
    return ui::Font(face, size, weight);
}
