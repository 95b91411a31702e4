#pragma once

#include "editor/controls/params/ParamInfo.h"

#include <cstdint>
#include <vector>

class BulkDump;

// The parameter values a panel reported while it edited stored patches, to be written into
// every patch afterwards. One entry per parameter (its address, address offset and bit
// position): a later report replaces the value and moves the entry to the end, so that the
// entries stand in the order of their last reports. Writing them in that order leaves every
// patch as the panel left the one it showed, also where two parameters share bits of one byte.
class PanelChangeList {
public:
    struct Entry {
        ParamInfo param;
        int value = -1;
    };

    void record(const ParamInfo& param, int value);
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Writes every entry, in order, into every message of the dump that holds its parameter.
    void applyTo(BulkDump& dump) const;

private:
    std::vector<Entry> m_entries;
};
