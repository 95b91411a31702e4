/*
 * Turns address templates and titles of repeated panel items into concrete values, using one index
 * and one offset per nesting level. A child copies its parent's levels and appends its own, and
 * the two parallel vectors must keep the same length because lookups check only the index side.
 * Addresses use index plus offset and fail with 0xFFFFFFFF, while titles use the plain index plus
 * 1 and leave placeholders without a value as they stand.
 */
#include "midi/messages/Iter.h"

#include "core/text/Format.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kLevelLetters = "xyzmn";
constexpr uint32_t kNone = 0xFFFFFFFF;

// The search resumes behind the inserted text, so a replacement is not searched again. An empty
// from would match forever, so callers must pass at least one character.
int ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    int count = 0;
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

// The whole text as a hexadecimal number; -1 when it is empty, holds anything else or does not
// fit in 32 bits.
uint32_t HexValue(std::string_view text) {
    // 64 bits let a nine-digit number parse, so that the range check below can reject it.
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || ec != std::errc() || ptr != end || value > kNone)
        return kNone;
    return uint32_t(value);
}

// For "1000|2000", index 1 gives "2000"; a larger index also gives the last part, and a negative
// one the first.
std::string PickAlternative(const std::string& text, int index) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        parts.push_back(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    parts.push_back(rest);
    const size_t chosen = index <= 0 ? 0 : std::min(size_t(index), parts.size() - 1);
    return std::string(parts[chosen]);
}

} // namespace

Iter::Iter(int index) : m_indices{index}, m_offsets{0} {}

Iter::Iter(const Iter& parent, int index)
    : m_indices(parent.m_indices), m_offsets(parent.m_offsets) {
    m_indices.push_back(index);
    m_offsets.push_back(0);
}

Iter::Iter(const Iter& parent, int index, std::vector<int> offsets) : Iter(parent, index) {
    m_offsets = std::move(offsets);
    m_offsets.resize(m_indices.size(), 0);
}

void Iter::setTail(int index) {
    if (m_indices.empty()) {
        m_indices.push_back(index);
        m_offsets.push_back(0);
    } else {
        // The level keeps its offset; only the index changes.
        m_indices.back() = index;
    }
}

int Iter::iterValue(int level) const {
    if (level < 0 || level >= levels())
        return -1;
    return m_indices[level];
}

int Iter::sysexValue(int level) const {
    const int index = iterValue(level);
    // This check also guards the offset lookup below against a level out of range.
    if (index == -1)
        return -1;
    return index + m_offsets[level];
}

std::string Iter::toString() const {
    std::string text;
    for (size_t i = 0; i < m_indices.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(m_indices[i]);
    }
    return text;
}

uint32_t Iter::parseAddress(std::string text) const {
    if (text.empty() || text == "-1")
        return kNone;
    // The innermost plain index, without its offset, picks the alternative. With no index the bar
    // stays in the text, and the result is 0xFFFFFFFF.
    if (!m_indices.empty() && m_indices.back() != -1 && text.find('|') != std::string::npos)
        text = PickAlternative(text, m_indices.back());
    uint32_t carry = 0;
    for (int level = 0; level < int(kLevelLetters.size()); ++level) {
        const char letter = kLevelLetters[level];
        const std::string twice(2, letter);
        const bool hasDouble = text.find(twice) != std::string::npos;
        const size_t single = text.find(letter);
        if (single == std::string::npos)
            continue;
        const int value = sysexValue(level);
        if (value == -1)
            return kNone;
        if (hasDouble) {
            // Value 10 turns "1Axx" into "1A0A".
            ReplaceAll(text, twice, qv::sprintf("%02X", value));
            continue;
        }
        // An even position holds the high digit of a seven-bit byte, which can only be 0 to 7;
        // a level value of 8 or more there overflows into the next higher byte.
        const bool overflows = value >= 8 && single % 2 == 0;
        const std::string digit = qv::sprintf("%01X", overflows ? value - 8 : value);
        text[single] = digit[0];
        if (overflows) {
            // With value 9, "10x0" becomes "1010" and the digit at position 2 gives shift 8, so
            // the carry 0x100 makes the address 0x1110.
            const size_t shift = 4 * (text.size() - single);
            carry = shift < 32 ? uint32_t(1) << shift : 0;
        }
    }
    const uint32_t address = HexValue(text);
    // The failure value must come back unchanged, so no carry is added to it.
    return address == kNone ? kNone : address + carry;
}

bool Iter::parseTitle(std::string& text) const {
    bool replaced = false;
    for (int level = 0; level < int(kLevelLetters.size()) && level < levels(); ++level) {
        if (m_indices[level] == -1)
            continue;
        const std::string twice(2, kLevelLetters[level]);
        // Index 0 turns "xx" into "1", without a leading zero.
        if (ReplaceAll(text, twice, std::to_string(m_indices[level] + 1)) > 0)
            replaced = true;
    }
    return replaced;
}
