/*
 * Translates between a selector's single number and the separate parameters the piano keeps for a
 * section. changesFor() splits the number and shownFor() joins it again, using the same offsets
 * and the same table, so a change to one needs the matching change in the other.
 */
#include "apps/editor/SectionVoices.h"

#include "midi/messages/MidiParam.h"

#include <utility>

namespace {

constexpr uint32_t kFlagOffset = 6;   // non-zero: the voice number below holds
constexpr uint32_t kNumberOffset = 5; // the voice number
constexpr int kCategories = 4;
constexpr int kCategoryValues = 256; // selector values from here on carry a category

} // namespace

SectionVoices::SectionVoices(int section, std::vector<int> table)
    : m_base(SectionBase(section)), m_categoryOffset(4 * section), m_table(std::move(table)) {}

std::vector<SectionVoices::Change> SectionVoices::changesFor(int value) const {
    if (value < kCategoryValues)
        return {{m_base + kFlagOffset, 1}, {m_base + kNumberOffset, value}};
    std::vector<Change> changes{{m_base + kFlagOffset, 0}};
    const int w = value - kCategoryValues;
    // Finds the category whose half-open range holds w. In section 1 with the table 0, 7, 10, 13,
    // 19, value 266 gives w = 10 and k = 2, so category 4 + 2 = 6 goes to the base and voice 0 to
    // base + 3.
    for (int k = 0; k < kCategories && k + 1 < int(m_table.size()); ++k) {
        if (m_table[size_t(k)] <= w && w < m_table[size_t(k) + 1]) {
            changes.push_back({m_base, m_categoryOffset + k});
            changes.push_back({m_base + 1 + uint32_t(k), w - m_table[size_t(k)]});
            break;
        }
    }
    return changes;
}

int SectionVoices::read(const Sysex& message, uint32_t offset) const {
    return message.getParameterData(MidiParam(m_base + offset, 1, false));
}

std::optional<int> SectionVoices::shownFor(const Sysex& message) const {
    if (message.addressPos() <= 0 || message.addressSize() <= 0 || message.address() != m_base)
        return std::nullopt;
    // A flag the message does not hold (-1) counts as set.
    if (read(message, kFlagOffset) != 0)
        return read(message, kNumberOffset);
    const int k = read(message, 0) - m_categoryOffset;
    // A category the message does not hold reads as -1, which makes k negative and ends here too.
    if (k < 0 || k >= kCategories || k >= int(m_table.size()))
        return std::nullopt;
    // The reverse of changesFor(): voice 0 of category 2 in section 1 gives 0 + 10 + 256 = 266.
    return read(message, 1 + uint32_t(k)) + m_table[size_t(k)] + kCategoryValues;
}
