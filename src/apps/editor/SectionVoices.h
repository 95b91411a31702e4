#pragma once

#include "midi/messages/Sysex.h"

#include <cstdint>
#include <optional>
#include <vector>

// The one number a section's voice selector shows for the piano's voice of that section. Below
// 256 it is the voice number the piano keeps with the section's flag set; from 256 on, w = v -
// 256 runs through the categories of the section's voice table (entry k is the first w of
// category k, the fifth entry ends category 3), and the piano keeps the category and the voice
// inside it in separate parameters.
struct SectionVoices {
    // One parameter change, as sent.
    struct Change {
        uint32_t address = 0;
        int value = 0;
        bool operator==(const Change&) const = default;
    };

    // Section 0 "Piano", 1 "E.Piano", 2 "Sub"; table as above.
    SectionVoices(int section, std::vector<int> table);

    uint32_t base() const { return m_base; }
    // The parameter changes that put the selector's value on the piano, in the order to send.
    // A value beyond the table sends only the cleared flag.
    std::vector<Change> changesFor(int value) const;
    // What the selector shows for the section's message at base(); none when the message is
    // not the section's or its category lies outside the section's four.
    std::optional<int> shownFor(const Sysex& message) const;

    // The section messages' base address.
    static uint32_t SectionBase(int section) { return 0x500000 + uint32_t(section) * 0x100; }

private:
    int read(const Sysex& message, uint32_t offset) const;

    uint32_t m_base;
    int m_categoryOffset;
    std::vector<int> m_table;
};
